/*
 * Writes the Word report of a measurement file's checked components. It parses the arguments,
 * reads the report parameters, resolves the acceptance rule and reads IN. It then fills a
 * WordReportJob with a snapshot, today's date, an optional histogram, the template and the source
 * files, and hands it to WordReportWriter. Usage errors print the usage text and return 2; other
 * failures return 1 before anything is written.
 */
#include "ReportCommand.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "document/SondrelDoc.h"
#include "ExitStatus.h"
#include "InputFile.h"
#include "ReportPicture.h"
#include "RuleOption.h"
#include "reports/ReportClock.h"
#include "reports/ReportParameters.h"
#include "reports/ReportSettingsFile.h"
#include "reports/ReportTemplates.h"
#include "reports/docx/WordReportWriter.h"

namespace {

// format and rule stay empty unless given, the two paths are empty when not given, and files
// collects every non-option argument in order.
struct Options {
    std::optional<int32_t> format;
    std::string settingsFile;
    std::string templatesFolder;
    std::optional<std::string> rule;
    std::vector<std::string> files;
};

int usageError(const char* why)
{
    std::fprintf(stderr, "sondrel-cli report: %s\nusage:\n%s", why, ReportCommand::kUsage);
    return ExitStatus::kUsage;
}

// The report parameters of the named settings file; without one, those the
// window's dialog last saved (the defaults when it saved none).
std::optional<ReportParameters> readReportSettings(const std::string& path)
{
    // The defaults are the starting point for both the saved and the named settings.
    ReportParameters parameters = ReportParameters::defaults();
    if (path.empty()) {
        ReportSettingsFile::readSaved(parameters);
        return parameters;
    }
    // A named file must be found; any other status yields nullopt, which the caller reports as
    // unreadable settings.
    if (ReportSettingsFile::readFrom(path, parameters) != SettingsFile::Status::Found)
        return std::nullopt;
    return parameters;
}

bool parse(int argc, char** argv, Options& options, const char*& why)
{
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool takesValue = arg == "--format" || arg == "--report-settings" || arg == "--templates" || arg == "--rule";
        // An option given as the last argument has no value, so it is a usage error rather than a
        // read past argc.
        if (takesValue && i + 1 >= argc)
            return why = "an option lacks its value", false;
        // Options may repeat, and the last value wins, since each branch simply overwrites its
        // field.
        if (arg == "--format") {
            const std::string value = argv[++i];
            if (value != "ordinary" && value != "yunnan")
                return why = "--format takes ordinary or yunnan", false;
            options.format = value == "yunnan" ? ReportParameters::Yunnan : ReportParameters::Ordinary;
        } else if (arg == "--report-settings") {
            options.settingsFile = argv[++i];
        } else if (arg == "--rule") {
            options.rule = argv[++i];
        } else if (arg == "--templates") {
            options.templatesFolder = argv[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            return why = "unknown option", false;
        } else {
            options.files.push_back(arg);
        }
    }
    // Exactly two non-option arguments, IN and OUT, are required; for example, three files give
    // the usage error.
    if (options.files.size() != 2)
        return why = "give one input and one output file", false;
    return true;
}


} // namespace

namespace ReportCommand {

int run(int argc, char** argv)
{
    Options options;
    const char* why = "";
    if (!parse(argc, argv, options, why))
        return usageError(why);

    std::optional<ReportParameters> parameters = readReportSettings(options.settingsFile);
    if (!parameters) {
        std::fprintf(stderr, "sondrel-cli: cannot read the report settings %s\n", options.settingsFile.c_str());
        return ExitStatus::kFailed;
    }
    // The format comes only from --format and defaults to ordinary, overwriting whatever format
    // the settings held.
    parameters->format = options.format.value_or(ReportParameters::Ordinary);

    AcceptanceRule rule;
    // A null pointer means no --rule was given.
    if (!RuleOption::resolve(options.rule ? &*options.rule : nullptr, rule))
        return ExitStatus::kFailed;

    CSondrelDoc doc;
    if (!InputFile::read(doc, options.files[0]))
        return ExitStatus::kFailed;

    WordReportJob job;
    job.parameters = *parameters;
    job.snapshot = ReportSnapshot::ofChecked(doc, rule);
    job.reportDate = ReportClock::today();
    // The histogram a template's «项目汇总» shows.
    if (job.parameters.format == ReportParameters::Ordinary)
        job.summaryPicture = ReportPicture::of(job.snapshot.summary);
    const ReportTemplates::Folders templates = ReportTemplates::Folders::givenOrStandard(options.templatesFolder);
    job.templatePath = ReportTemplates::locate(job.parameters.format, templates, nullptr);
    job.outputPath = options.files[1];
    // sources lists every located template, IN and any named settings file, as the files the job
    // reads.
    job.sources = ReportTemplates::locateAll(templates);
    job.sources.push_back(options.files[0]);
    if (!options.settingsFile.empty())
        job.sources.push_back(options.settingsFile);
    std::string error;
    // On failure, the writer's error text is printed with "nothing written".
    if (!WordReportWriter::write(job, &error)) {
        std::fprintf(stderr, "sondrel-cli: %s; nothing written\n", error.c_str());
        return ExitStatus::kFailed;
    }
    return ExitStatus::kOk;
}

} // namespace ReportCommand
