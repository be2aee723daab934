/*
 * Replaces files so that a reader finds either the old content or the new, never a half-written
 * file. Write fills a temporary file in the target's own folder, flushes it, renames it over the
 * target and then flushes the folder; Commit does the same from the flush onward for a file
 * already written. The order matters: a rename that reached the disk before the data could leave
 * an empty or partial file after a crash. Failures come back as text built from errno.
 */
#include "engine/os/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace Engine {

namespace fs = std::filesystem;

namespace {

std::string Reason() {
    return std::strerror(errno);
}

std::string TempPrefix(const fs::path& path) {
    return path.filename().string() + ".tmp-";
}

bool WriteAll(int fd, const std::uint8_t* data, size_t size) {
    while (size > 0) {
        // write may take only part of the data, so the loop moves on by what was accepted; a
        // signal before any byte was written just means trying again.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A name no other writer uses: the process id keeps processes apart, the counter threads and repeated
// writes. A file of that name can still be left by a killed process whose id came round again; the next
// number is tried then.
int CreateTemp(const fs::path& path, fs::path& temp) {
    static std::atomic<unsigned> counter{0};
    const fs::path dir = path.parent_path();
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp = dir / (TempPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // O_EXCL makes open fail on an existing name instead of sharing its file. The 0600 mode
        // survives the rename, so the target ends up readable and writable by its owner only,
        // whatever mode it had before.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        // Only a taken name is worth another number; other errors return at once with errno still
        // set for the caller's message.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

Result<void> AtomicFile::Write(const fs::path& path, std::span<const std::uint8_t> bytes) {
    using R = Result<void>;
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    // An error here needs no report of its own: without the folder, creating the temporary file
    // fails and is reported.
    fs::create_directories(dir, ec);
    fs::path temp;
    const int fd = CreateTemp(path, temp);
    if (fd < 0)
        return R::Fail(path.string() + ": cannot create " + temp.filename().string() + ": " + Reason());
    auto failed = [&](const std::string& what) {
        // The reason is taken first because close and unlink can overwrite errno.
        const std::string why = Reason();
        ::close(fd);
        ::unlink(temp.c_str());
        return R::Fail(path.string() + ": " + what + ": " + why);
    };
    if (!WriteAll(fd, bytes.data(), bytes.size()))
        return failed("writing failed");
    if (::fsync(fd) != 0)
        return failed("flushing to disk failed");
    // A failed close does not go through the failed helper, which would close the descriptor a
    // second time.
    if (::close(fd) != 0) {
        const std::string why = Reason();
        ::unlink(temp.c_str());
        return R::Fail(path.string() + ": writing failed: " + why);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string why = Reason();
        ::unlink(temp.c_str());
        return R::Fail(path.string() + ": cannot replace the file: " + why);
    }
    // The rename is durable only once the folder itself is on disk.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so trouble with flushing the folder does not turn the
    // write into a failure.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

Result<void> AtomicFile::Commit(const fs::path& written, const fs::path& to) {
    using R = Result<void>;
    // A read-only descriptor is enough for fsync. The writer must have finished, and both paths
    // must be on one filesystem, or the rename fails and the written file stays where it was.
    const int fd = ::open(written.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return R::Fail(written.string() + ": cannot open: " + Reason());
    if (::fsync(fd) != 0) {
        const std::string why = Reason();
        ::close(fd);
        return R::Fail(written.string() + ": flushing to disk failed: " + why);
    }
    ::close(fd);
    if (::rename(written.c_str(), to.c_str()) != 0)
        return R::Fail(to.string() + ": cannot put " + written.filename().string() +
                       " in place: " + Reason());
    const fs::path dir = to.has_parent_path() ? to.parent_path() : fs::path(".");
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

Result<void> AtomicFile::Write(const fs::path& path, std::string_view text) {
    return Write(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Result<std::vector<std::uint8_t>> AtomicFile::Read(const fs::path& path, std::uintmax_t maxBytes) {
    using R = Result<std::vector<std::uint8_t>>;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return R::Fail(path.string() + ": cannot open: " + Reason());
    std::vector<std::uint8_t> out;
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const std::string why = Reason();
            ::close(fd);
            return R::Fail(path.string() + ": reading failed: " + why);
        }
        if (n == 0)
            break;
        // Counted while reading rather than asked beforehand, so a file that grows meanwhile is
        // still caught. Exactly maxBytes passes; one byte more fails.
        if (out.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            return R::Fail(path.string() + ": the file is larger than " + std::to_string(maxBytes) +
                           " bytes");
        }
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    return out;
}

void AtomicFile::RemoveStaleTemps(const fs::path& path) {
    std::error_code ec;
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string prefix = TempPrefix(path);
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // Matches any process id and counter, so no write to the same path may be under way: its
        // temporary file would be removed too.
        if (it->path().filename().string().rfind(prefix, 0) == 0) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

} // namespace Engine
