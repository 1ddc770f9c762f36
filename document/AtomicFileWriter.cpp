#include "AtomicFileWriter.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <system_error>

#include "platform/files/NativeFile.h"

namespace {

class StdioSink : public ByteSink {
public:
    explicit StdioSink(std::FILE* file) : m_file(file) {}
    bool write(const void* data, std::size_t size) override
    {
        if (m_failed)
            return false;
        if (size > 0 && std::fwrite(data, 1, size, m_file) != size)
            m_failed = true;
        return !m_failed;
    }
    bool failed() const { return m_failed; }

private:
    std::FILE* m_file;
    bool m_failed = false;
};

std::string temporaryNameFor(const std::string& target)
{
    static std::atomic<unsigned> counter{0};
    const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
    return target + ".sondrel-" + std::to_string(tick & 0xFFFFFF) + "-" + std::to_string(counter++) + ".tmp";
}

void setError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

} // namespace

bool AtomicFileWriter::write(const std::string& utf8Path, const Producer& produce, std::string* error)
{
    const std::string tempName = temporaryNameFor(utf8Path);
    // "x": never reuse or follow anything that already stands at that name.
    std::FILE* file = NativeFile::open(tempName, "wbx");
    if (!file) {
        setError(error, "cannot create a file in the target folder");
        return false;
    }
    std::setvbuf(file, nullptr, _IOFBF, 1 << 20);
    StdioSink sink(file);
    const bool produced = produce(sink) && !sink.failed();
    const bool closed = NativeFile::flushSyncClose(file);
    std::error_code ec;
    const auto tempPath = NativeFile::toPath(tempName);
    if (!produced || !closed) {
        std::filesystem::remove(tempPath, ec);
        setError(error, "writing the file failed");
        return false;
    }
    const auto targetPath = NativeFile::toPath(utf8Path);
    // Keep the permissions of a file that is being replaced.
    const auto status = std::filesystem::status(targetPath, ec);
    if (!ec && std::filesystem::is_regular_file(status))
        std::filesystem::permissions(tempPath, status.permissions(), ec);
    std::filesystem::rename(tempPath, targetPath, ec);
    if (ec) {
        std::filesystem::remove(tempPath, ec);
        setError(error, "the file could not be replaced");
        return false;
    }
    return true;
}

bool AtomicFileWriter::writeViaPath(const std::string& utf8Path, const PathProducer& produce, std::string* error)
{
    const std::string tempName = temporaryNameFor(utf8Path);
    std::FILE* placeholder = NativeFile::open(tempName, "wbx");
    if (!placeholder) {
        setError(error, "cannot create a file in the target folder");
        return false;
    }
    std::fclose(placeholder);
    std::error_code ec;
    const auto tempPath = NativeFile::toPath(tempName);
    if (!produce(tempName)) {
        std::filesystem::remove(tempPath, ec);
        setError(error, "writing the file failed");
        return false;
    }
    std::FILE* written = NativeFile::open(tempName, "rb+");
    if (!written || !NativeFile::flushSyncClose(written)) {
        std::filesystem::remove(tempPath, ec);
        setError(error, "writing the file failed");
        return false;
    }
    std::filesystem::rename(tempPath, NativeFile::toPath(utf8Path), ec);
    if (ec) {
        std::filesystem::remove(tempPath, ec);
        setError(error, "the file could not be replaced");
        return false;
    }
    return true;
}
