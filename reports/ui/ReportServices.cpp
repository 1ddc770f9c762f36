/*
 * Fills the services with the program's writers and the standard template folders.
 */
#include "ReportServices.h"

#include "reports/docx/WordReportWriter.h"

ReportServices::ReportServices()
    : writeReport(&WordReportWriter::write),
      writeSheet(&XlsxSheetWriter::write),
      templates(ReportTemplates::Folders::standard())
{
}
