/*
 * Writes and reads whole files through POSIX descriptors and reports a failure as a Result whose
 * text names the path. Write runs create, write, fsync, close and rename in that order, so the
 * target stays untouched until the rename. Read gathers the content in chunks under a size limit.
 */
#include "src/core/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Tovaro {

namespace {

// Call it before another system call, such as close or unlink, can overwrite errno.
std::string Reason() {
    return std::strerror(errno);
}

// A write may take fewer bytes than offered: if 60 of 100 are taken, data moves on by 60 and the
// loop offers the other 40. Empty input succeeds without a call.
bool WriteAll(int fd, const std::uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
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

} // namespace

Engine::Result<void> AtomicFile::Write(const std::filesystem::path& path,
                                       std::span<const std::uint8_t> bytes) {
    using R = Engine::Result<void>;
    static std::atomic<unsigned> counter{0};
    auto temp = path;
    // The process id separates programs and the counter separates calls within one, so concurrent
    // saves never share a temporary file. It sits beside the target because rename cannot cross
    // file systems.
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return R::Fail(path.string() + ": cannot create " + temp.filename().string() + ": " + Reason());
    // Flushed before the rename, or a power loss could leave the new name on content that never
    // reached the disk.
    bool written = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    std::string why = written ? "" : Reason();
    // Closing can report a late write error; an earlier reason is kept, being the first cause.
    if (::close(fd) != 0 && written) {
        written = false;
        why = Reason();
    }
    if (!written) {
        ::unlink(temp.c_str());
        return R::Fail(path.string() + ": writing failed: " + why);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        why = Reason();
        ::unlink(temp.c_str());
        return R::Fail(path.string() + ": cannot replace the file: " + why);
    }
    // The rename itself must reach the disk too.
    auto dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

Engine::Result<std::vector<std::uint8_t>> AtomicFile::Read(const std::filesystem::path& path,
                                                           std::uintmax_t maxBytes) {
    using R = Engine::Result<std::vector<std::uint8_t>>;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return R::Fail(path.string() + ": cannot open: " + Reason());
    std::vector<std::uint8_t> out;
    std::uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            std::string why = Reason();
            ::close(fd);
            return R::Fail(path.string() + ": reading failed: " + why);
        }
        if (n == 0)
            break;
        // Tested before appending, so out never grows past maxBytes; a file of exactly that size
        // passes.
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

} // namespace Tovaro
