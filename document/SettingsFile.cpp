/*
 * Locates, reads and writes settings files through numbered candidate paths. find reads the
 * candidates in order and stops at the first one that either cannot be opened or matches the
 * identification. readOrCreate builds on find: it hands found bytes to the caller, or writes the
 * caller's current record as candidate 0 through AtomicFileWriter. openingMessage turns that
 * outcome into the notice a dialog shows.
 */
#include "SettingsFile.h"

#include <cstdio>
#include <string_view>

#include "AtomicFileWriter.h"
#include "SaveError.h"
#include "platform/files/NativeFile.h"
#include "platform/gbk/GbkCodec.h"

SettingsFile::SettingsFile(std::string stem, std::string signature, std::size_t size)
    : m_stem(std::move(stem)), m_signature(std::move(signature)), m_size(size)
{
}

std::string SettingsFile::candidatePath(const std::string& folder, int index) const
{
    // Plain concatenation, so the folder must already end in a separator: "/tmp/", stem "X" and 3
    // give "/tmp/X3.ini".
    return folder + m_stem + std::to_string(index) + ".ini";
}

SettingsFile::Content SettingsFile::find(const std::string& folder) const
{
    // An empty folder reads as the default Content, which has status NoFile.
    if (folder.empty())
        return {};
    for (int i = 0; i < kCandidates; ++i) {
        Content content = readFile(candidatePath(folder, i));
        // A candidate that cannot be opened ends the search too. If 0 and 1 exist but do not match
        // and 2 is missing, the result is NoFile and 3 is never read.
        if (content.status != Status::NoMatch)
            return content;
    }
    return {Status::NoMatch, {}, {}};
}

SettingsFile::Content SettingsFile::readFile(const std::string& path) const
{
    std::FILE* file = NativeFile::open(path, "rb");
    if (!file)
        return {};
    // Only the layout's bytes are looked at; anything after them is ignored.
    std::vector<char> bytes(m_size);
    // A short file shrinks the buffer to the bytes actually read, possibly none.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    if (!matches(bytes.data(), bytes.size()))
        return {Status::NoMatch, {}, {}};
    return {Status::Found, path, std::move(bytes)};
}

bool SettingsFile::matches(const char* data, std::size_t size) const
{
    // A field shorter than 30 bytes is compared only as far as the data goes, so a 10-byte file is
    // judged by those 10 bytes.
    const std::size_t width = size < kSignatureWidth ? size : kSignatureWidth;
    return GbkCodec::fieldText(data, width) == std::string_view(m_signature);
}

SettingsFile::Opening SettingsFile::readOrCreate(const std::string& folder,
                                                 const std::function<void(const std::vector<char>&)>& apply,
                                                 const std::function<std::vector<char>()>& current,
                                                 std::string* error) const
{
    const Content content = find(folder);
    switch (content.status) {
    // current is asked for only when no candidate opened, so a folder of unrelated files is never
    // written over.
    case Status::Found: apply(content.bytes); return Opening::Read;
    case Status::NoMatch: return Opening::NoMatch;
    case Status::NoFile: break;
    }
    return write(folder, current(), error) ? Opening::Created : Opening::CreateFailed;
}

std::string SettingsFile::openingMessage(Opening opening, const std::string& reason)
{
    switch (opening) {
    case Opening::NoMatch: return kReadFailedMessage;
    // The writer's reason, when there is one, goes on its own line under the message.
    case Opening::CreateFailed: return reason.empty() ? kWriteFailedMessage : kWriteFailedMessage + ("\n" + reason);
    case Opening::Read:
    case Opening::Created: break;
    }
    return {};
}

bool SettingsFile::write(const std::string& folder, const std::vector<char>& bytes, std::string* error) const
{
    // error may be null, in which case the reason is dropped.
    if (folder.empty()) {
        if (error)
            *error = SaveError::text(SaveError::Cause::NoFolder);
        return false;
    }
    // Candidate 0 is always the one written, even when find read a later candidate. The lambda's
    // result tells AtomicFileWriter whether the bytes went out.
    return AtomicFileWriter::write(
        candidatePath(folder, 0), [&bytes](ByteSink& sink) { return sink.write(bytes.data(), bytes.size()); },
        error);
}
