/*
 * Merges several inputs into one saved file. All inputs are read up front, the first supplies the
 * document's components, and the rest are appended by the merge rules. The result is saved with
 * every input listed as a file read. An unreadable input or a failed append stops the run before
 * anything is written.
 */
#include "MergeCommand.h"

#include <cstdio>

#include "SaveNotice.h"
#include "document/SondrelDoc.h"
#include "transfer/DocumentMerge.h"

namespace MergeCommand {

int run(const std::string& out, const std::vector<std::string>& inputs)
{
    constexpr int kOk = 0;
    constexpr int kFailed = 1;
    constexpr int kUsage = 2;
    if (inputs.empty())
        return kUsage;
    std::vector<std::vector<ComponentRecord>> files;
    const std::vector<std::string> unreadable = DocumentMerge::readAll(inputs, files);
    if (!unreadable.empty()) {
        std::fprintf(stderr, "sondrel-cli: %s\n", DocumentMerge::unreadableMessage(unreadable).c_str());
        return kFailed;
    }
    // Save notices are printed only after every input has been read, so a failed run shows just
    // the list of unreadable files.
    for (const std::string& in : inputs)
        printInterruptedSaveNotice(in);
    CSondrelDoc doc;
    // The first file's components seed the document and are then erased from files, so append
    // receives only the further inputs.
    doc.replaceComponents(std::move(files.front()));
    files.erase(files.begin());
    const DocumentMerge::Outcome outcome = DocumentMerge::append(doc, std::move(files));
    if (!outcome.merged) {
        std::fprintf(stderr, "sondrel-cli: %s\n", outcome.message.c_str());
        return kFailed;
    }
    std::string error;
    if (!doc.saveAll(out, &error, inputs)) {
        std::fprintf(stderr, "sondrel-cli: cannot write %s: %s\n", out.c_str(), error.c_str());
        return kFailed;
    }
    return kOk;
}

} // namespace MergeCommand
