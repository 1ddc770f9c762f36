/*
 * Writes a filled Word template as a .docx package. write first refuses a snapshot over
 * kMaxPoints, then DocxTemplateFill fills the template in memory. AtomicFileWriter::writeViaPath
 * then runs writePackage on a staging path, and is handed the job's sources plus the template
 * path. writePackage copies the template's entries in their order, swaps in the parts the fill
 * changed and streams the main document part.
 */
#include "WordReportWriter.h"

#include "DocxStream.h"
#include "DocxTemplateFill.h"
#include "DocxZipWriter.h"
#include "document/AtomicFileWriter.h"

namespace {

void fail(std::string* error, const std::string& message)
{
    if (error)
        *error = message;
}

// Summed in int64_t so large point counts still add up without overflowing an int.
int64_t pointCount(const ReportSnapshot& snapshot)
{
    int64_t points = 0;
    for (const ReportComponent& c : snapshot.components)
        points += int64_t(c.values.size());
    return points;
}

// Whether the streamed main part might pass the 4 GiB a plain zip entry
// holds: generously a kilobyte a point and a row per component.
bool mayNeedZip64(const WordReportJob& job, const DocxTemplateFill& filled)
{
    // With kMaxPoints reached and 100 components: (1,000,000 + 100 + 16) × 1024 = 1,024,118,784
    // bytes, so zip64 is chosen only when the template text adds about 3.27 GB more.
    constexpr uint64_t kBytesPerItem = 1024;
    const uint64_t items = uint64_t(pointCount(job.snapshot)) + job.snapshot.components.size() + 16;
    return filled.mainPartTextBytes() + items * kBytesPerItem > 0xFFFFFFFFull;
}

bool writePackage(const std::string& path, const WordReportJob& job, const DocxTemplateFill& filled)
{
    DocxZipWriter zip;
    if (!zip.open(path, {job.reportDate.year, job.reportDate.month, job.reportDate.day}))
        return false;
    for (const DocxEntry& entry : filled.entries()) {
        if (entry.name == DocxTemplateFill::kDocumentPart) {
            zip.beginEntry(entry.name, mayNeedZip64(job, filled));
            // Flushed before endEntry so all the XML DocxStream still holds lands inside this
            // entry.
            DocxStream out(zip);
            filled.writeMainPart(out);
            out.flush();
            zip.endEntry();
        } else if (const std::string* bytes = filled.changedPart(entry.name)) {
            // A part the fill changed replaces the template's bytes; every other entry is copied
            // as the template has it.
            zip.addEntry(entry.name, *bytes);
        } else {
            zip.addEntry(entry.name, entry.bytes);
        }
    }
    return zip.close();
}

} // namespace

bool WordReportWriter::write(const WordReportJob& job, std::string* error)
{
    // Checked before filling, so an oversized report fails at once with the user message.
    if (pointCount(job.snapshot) > kMaxPoints)
        return fail(error, kTooLargeMessage), false;
    DocxTemplateFill filled;
    if (!filled.fill(job, error))
        return false;

    std::string why;
    // The template joins the sources handed to the atomic writer.
    std::vector<std::string> sources = job.sources;
    sources.push_back(job.templatePath);
    const bool written = AtomicFileWriter::writeViaPath(
        job.outputPath, [&](const std::string& staging) { return writePackage(staging, job, filled); }, &why,
        sources);
    if (!written)
        fail(error, failureMessage(job.outputPath, why));
    return written;
}

std::string WordReportWriter::failureMessage(const std::string& outputPath, const std::string& reason)
{
    return "写Word报告文件失败：" + outputPath + "\n" + reason;
}
