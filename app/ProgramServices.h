#pragma once
// Everything the program's commands reach outside through: the file and
// printer dialogs, the modal loop of dialogs, the desktop, the report
// writers and the template folders. The program runs with the real ones; a
// test makes its own and hands them to the application object, which passes
// them to the window and on to each command.
#include "platform/commands/CommandServices.h"
#include "printing/render/SummaryPicture.h"
#include "reports/ui/ReportServices.h"

struct ProgramServices {
    ProgramServices() { reports.drawSummary = &SummaryPicture::png; }

    CommandServices commands;
    ReportServices reports;
};
