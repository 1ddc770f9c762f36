/*
 * Saves a file so that readers see either the old or the new content. save resolves the target,
 * sweeps leftovers and fills a staging file in the target's folder through a producer. It then
 * syncs the staging file, copies the old attributes and commits it under the target name. When the
 * folder refuses a new file but the target exists, writeInPlace instead locks the target, backs up
 * its content and copies the staging data over it. Report carries the failure stage and a message
 * to the caller.
 */
#include "AtomicFileWriter.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>

#include "platform/files/FileLock.h"
#include "platform/files/NativeFile.h"
#include "SaveBackup.h"
#include "SaveError.h"
#include "SaveTarget.h"
#include "LeftoverSweep.h"
#include "StagingFile.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

using Failure = AtomicFileWriter::Failure;
using Fill = std::function<bool(StagingFile&, std::string& reason)>;

// Buffers the producer's many small writes into large ones.
class StagingSink : public ByteSink {
public:
    // Buffers 1 MiB; make_unique_for_overwrite leaves the buffer uninitialised, since only the
    // first m_used bytes are ever read.
    explicit StagingSink(StagingFile& file) : m_file(file), m_buffer(std::make_unique_for_overwrite<unsigned char[]>(kSize)) {}

    bool write(const void* data, std::size_t size) override
    {
        // After one failed write every later write is refused, so the file never has a gap in the
        // middle.
        if (m_failed)
            return false;
        if (size == 0)  // an empty array may come as a null pointer
            return true;
        // Example: with 900 KiB buffered, a 200 KiB write first flushes the 900 KiB and is then
        // copied into the empty buffer.
        if (m_used + size > kSize && !flush())
            return false;
        // A write at least as large as the buffer goes straight to the file once earlier bytes are
        // flushed, which keeps the order.
        if (size >= kSize) {
            m_failed = !m_file.writeAll(data, size);
            return !m_failed;
        }
        std::memcpy(m_buffer.get() + m_used, data, size);
        m_used += size;
        return true;
    }
    bool flush()
    {
        if (!m_failed && m_used > 0)
            m_failed = !m_file.writeAll(m_buffer.get(), m_used);
        // The buffer is emptied even after a failure, so no stale bytes are retried.
        m_used = 0;
        return !m_failed;
    }
    bool failed() const { return m_failed; }

private:
    static constexpr std::size_t kSize = std::size_t(1) << 20;
    StagingFile& m_file;
    std::unique_ptr<unsigned char[]> m_buffer;
    std::size_t m_used = 0;
    bool m_failed = false;
};

// Either pointer may be null, so each output is set only when the caller asked for it.
struct Report {
    std::string* error;
    Failure* failure;

    bool fail(Failure stage, const std::string& text) const
    {
        if (error)
            *error = text;
        if (failure)
            *failure = stage;
        return false;
    }
};

bool isPermissionError(int error)
{
    return error == EACCES || error == EPERM;
}

// The target opened for reading (its old content is copied first) and
// writing; never through a link planted at its name since it was resolved.
class OpenTarget {
public:
    explicit OpenTarget(const std::string& path)
    {
#ifdef _WIN32
        fd = _wopen(NativeFile::toPath(path).c_str(), _O_RDWR | _O_BINARY);
#else
        // O_NOFOLLOW refuses a symbolic link at the final path component.
        fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
#endif
        // errno is captured at once, before later calls can change it.
        error = fd < 0 ? errno : 0;
    }
    ~OpenTarget()
    {
        if (fd < 0)
            return;
        // The lock is released before the descriptor is closed.
        if (locked)
            FileLock::unlock(fd);
        NativeFile::closeDescriptor(fd);
    }
    OpenTarget(const OpenTarget&) = delete;
    OpenTarget& operator=(const OpenTarget&) = delete;

    int fd = -1;
    int error = 0;
    bool locked = false;
};

bool writeInPlace(const SaveTarget& target, StagingFile& staging, const Report& report)
{
    using Cause = SaveError::Cause;
    const std::string kept = SaveError::kKeptOld;
    OpenTarget out(target.path);
    if (out.fd < 0)
        return report.fail(Failure::Open, SaveError::describe(out.error) + kept);
    int error = 0;
    // The wait for the lock is bounded by kLockPatienceMs; Busy and Unsupported leave the target
    // untouched.
    switch (FileLock::lockForWriting(out.fd, std::chrono::milliseconds(AtomicFileWriter::kLockPatienceMs), error)) {
    case FileLock::Result::Locked: out.locked = true; break;
    case FileLock::Result::Busy: return report.fail(Failure::Write, SaveError::text(Cause::Locked) + kept);
    case FileLock::Result::Unsupported: return report.fail(Failure::Write, SaveError::text(Cause::NoLock) + kept);
    }
    SaveBackup backup;
    // The old content is backed up before any byte is overwritten, so a copy that fails halfway
    // can still be recovered.
    if (!backup.keep(out.fd, target.name, error))
        return report.fail(Failure::Write, SaveError::text(Cause::NoBackup) + kept);
    bool touched = false;
    if (staging.copyInto(out.fd, touched)) {
        backup.discard();
        return true;
    }
    const std::string reason = SaveError::describe(staging.error());
    // touched false means the target was not modified, so the backup is not needed and is dropped.
    if (!touched) {
        backup.discard();
        return report.fail(Failure::Write, reason + kept);
    }
    return report.fail(Failure::Write, reason + SaveError::kInPlaceDamaged + "原内容已备份在：" + backup.path());
}

bool save(const std::string& path, bool needsPath, const Fill& fill, const Report& report,
          const AtomicFileWriter::Sources& sources)
{
    // Reset first, so a successful save leaves None.
    if (report.failure)
        *report.failure = Failure::None;
    const SaveTarget target = SaveTarget::resolve(path, sources);
    if (target.mode == SaveTarget::Mode::Refuse)
        return report.fail(Failure::Open, target.reason);
    // "Old file kept" is only added when there was an old file.
    const std::string kept = target.exists ? SaveError::kKeptOld : "";
    StagingFile staging;
    bool inPlace = target.mode == SaveTarget::Mode::InPlace;
    if (!inPlace) {
        LeftoverSweep::sweep(target.folder);
        if (!staging.createIn(target.folder, needsPath)) {
            // Falling back to in-place writing happens only when the target exists and creating
            // the new file failed with a permission error, for example a writable file in a
            // read-only folder.
            if (!target.exists || !isPermissionError(staging.error()))
                return report.fail(Failure::Open, isPermissionError(staging.error())
                                                      ? std::string(SaveError::text(SaveError::Cause::NoNewFile))
                                                      : SaveError::describe(staging.error()));
            inPlace = true;
        }
    }
    if (inPlace && !staging.createDetached(needsPath))
        return report.fail(Failure::Write, SaveError::describe(staging.error()) + kept);
    std::string reason;
    if (!fill(staging, reason))
        return report.fail(Failure::Write, reason + kept);
    if (inPlace)
        return writeInPlace(target, staging, report);
    // The data is synced before commit, so the name never points at content that is not yet on
    // disk.
    if (!staging.sync())
        return report.fail(Failure::Write, SaveError::describe(staging.error()) + kept);
    // An existing target's permissions, owner and group carry over to the replacement.
    if (target.exists)
        staging.takeAttributes(target.permissions, target.owner, target.group);
    if (!staging.commit(target.folder, target.name))
        return report.fail(Failure::Write, SaveError::describe(staging.error()) + kept);
    return true;
}

} // namespace

bool AtomicFileWriter::write(const std::string& utf8Path, const Producer& produce, std::string* error)
{
    return write(utf8Path, produce, error, nullptr);
}

bool AtomicFileWriter::write(const std::string& utf8Path, const Producer& produce, std::string* error,
                             Failure* failure, const Sources& sources)
{
    const Fill fill = [&](StagingFile& staging, std::string& reason) {
        StagingSink sink(staging);
        // Both must succeed: a producer that returns true still fails if the final flush does.
        if (produce(sink) && sink.flush())
            return true;
        // An I/O error from the sink takes precedence over the generic producer cause.
        reason = sink.failed() ? SaveError::describe(staging.error()) : SaveError::text(SaveError::Cause::Producer);
        return false;
    };
    return save(utf8Path, false, fill, {error, failure}, sources);
}

bool AtomicFileWriter::writeViaPath(const std::string& utf8Path, const PathProducer& produce, std::string* error,
                                    const Sources& sources)
{
    const Fill fill = [&](StagingFile& staging, std::string& reason) {
        // The library writes to the path itself. On failure, a nonzero code from probeRoom is
        // described as the cause.
        if (produce(staging.pathForLibraries()))
            return true;
        const int stopped = staging.probeRoom();
        reason = stopped != 0 ? SaveError::describe(stopped) : SaveError::text(SaveError::Cause::Producer);
        return false;
    };
    return save(utf8Path, true, fill, {error, nullptr}, sources);
}
