/*
 * Merges in two phases. readAll reads every path, choosing the received-data import or the
 * measurement-file reader by the file's first two bytes. mergeFiles stops with a message listing
 * the unreadable paths. Otherwise append concatenates all records in path order and hands them to
 * the document in one call.
 */
#include "DocumentMerge.h"

#include "ReceivedDataImport.h"
#include "document/FileByteSource.h"
#include "document/MeasurementFile.h"
#include "document/SondrelDoc.h"

bool DocumentMerge::read(const std::string& utf8Path, std::vector<ComponentRecord>& components)
{
    // Decided before the open below; isReceivedDataFile opens the file on its own, and a missing
    // file gives false here and then fails that open.
    const bool received = ReceivedDataImport::isReceivedDataFile(utf8Path);
    FileByteSource source;
    if (!source.open(utf8Path))
        return false;
    if (received) {
        ReceivedDataImport::Result result = ReceivedDataImport::read(source);
        components = std::move(result.components);
        return result.status == ReceivedDataImport::Status::Read;
    }
    // An empty measurement file counts as read with no components, without calling
    // MeasurementFile::read.
    if (source.remaining() == 0)
        return true;
    MeasurementFile::ReadResult result = MeasurementFile::read(source);
    components = std::move(result.components);
    return result.status == MeasurementFile::Status::Read;
}

std::vector<std::string> DocumentMerge::readAll(const std::vector<std::string>& utf8Paths,
                                                std::vector<std::vector<ComponentRecord>>& files)
{
    std::vector<std::string> unreadable;
    // One entry per path, in path order, even for unreadable paths, so files[i] always belongs to
    // utf8Paths[i].
    files.assign(utf8Paths.size(), {});
    for (std::size_t i = 0; i < utf8Paths.size(); ++i)
        if (!read(utf8Paths[i], files[i]))
            unreadable.push_back(utf8Paths[i]);
    return unreadable;
}

std::string DocumentMerge::unreadableMessage(const std::vector<std::string>& utf8Paths)
{
    std::string message = kUnreadableMessage;
    for (const std::string& path : utf8Paths)
        message += "\n" + path;
    return message;
}

DocumentMerge::Outcome DocumentMerge::append(CSondrelDoc& doc, std::vector<std::vector<ComponentRecord>>&& files)
{
    // The total is counted first so the combined list is allocated once; the records are then
    // moved out of files.
    std::size_t total = 0;
    for (const auto& file : files)
        total += file.size();
    std::vector<ComponentRecord> all;
    all.reserve(total);
    for (auto& file : files)
        for (ComponentRecord& record : file)
            all.push_back(std::move(record));
    // When the document refuses the combined list, nothing is appended and the count reported is
    // 0.
    if (!doc.appendComponents(std::move(all)))
        return {false, 0, kTooManyMessage};
    return {true, int32_t(total), ""};
}

DocumentMerge::Outcome DocumentMerge::mergeFiles(CSondrelDoc& doc, const std::vector<std::string>& utf8Paths)
{
    std::vector<std::vector<ComponentRecord>> files;
    const std::vector<std::string> unreadable = readAll(utf8Paths, files);
    // A single unreadable file makes the whole merge do nothing.
    if (!unreadable.empty())
        return {false, 0, unreadableMessage(unreadable)};
    return append(doc, std::move(files));
}
