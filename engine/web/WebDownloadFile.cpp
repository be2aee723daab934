/*
 * Collects a reply in a partial file and moves it to its final name at the end. The constructor
 * measures what an earlier run left, Open chooses between appending and emptying, and Write adds
 * the data. Commit then ends a complete download, while Close and Discard end an incomplete one.
 */
#include "engine/web/WebDownloadFile.h"

#include "engine/os/AtomicFile.h"

#include <system_error>

namespace Engine {

// The parameter is moved from, so partial is built from the member target, which is declared and
// therefore initialized first.
WebDownloadFile::WebDownloadFile(std::filesystem::path file)
    : target(std::move(file)), partial(PartialPath(target)) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(partial, ec)) {
        const auto bytes = std::filesystem::file_size(partial, ec);
        // If the size cannot be read, resumeFrom stays 0 and the download starts from scratch.
        if (!ec)
            resumeFrom = bytes;
    }
    size = resumeFrom;
}

WebDownloadFile::~WebDownloadFile() {
    Close();
}

std::filesystem::path WebDownloadFile::PartialPath(const std::filesystem::path& target) {
    auto partial = target;
    partial += ".part";
    return partial;
}

Result<void> WebDownloadFile::Open(bool append) {
    Close();
    std::error_code ec;
    if (partial.has_parent_path())
        std::filesystem::create_directories(partial.parent_path(), ec);
    out = std::fopen(partial.c_str(), append ? "ab" : "wb");
    if (!out)
        return Result<void>::Fail("could not open " + partial.string() + " for writing");
    // With 1000 bytes left over, appending 500 more ends at 1500; starting over ends at 500.
    size = append ? resumeFrom : 0;
    return {};
}

Result<void> WebDownloadFile::Write(const char* data, std::size_t bytes) {
    if (!out)
        return Result<void>::Fail("the download file " + partial.string() + " is not open");
    if (std::fwrite(data, 1, bytes, out) != bytes)
        return Result<void>::Fail("could not write " + partial.string());
    size += bytes;
    return {};
}

Result<void> WebDownloadFile::Commit() {
    if (!out) {
        auto opened = Open(false); // a whole reply with an empty body still makes the file
        if (!opened)
            return opened;
    }
    // Buffered bytes may fail to reach the file only here, so both results count. The close runs
    // even after a failed flush, so the handle is released either way.
    const bool flushed = std::fflush(out) == 0;
    const bool closed = std::fclose(out) == 0;
    out = nullptr;
    if (!flushed || !closed)
        return Result<void>::Fail("could not write " + partial.string());
    // On disk before it takes the final name, so a power cut never leaves a short file under it.
    if (auto committed = AtomicFile::Commit(partial, target); !committed)
        return Result<void>::Fail("could not put the download in place: " + committed.ErrorText());
    return {};
}

void WebDownloadFile::Close() {
    if (out) {
        std::fclose(out);
        out = nullptr;
    }
}

void WebDownloadFile::Discard() {
    Close();
    std::error_code ec;
    std::filesystem::remove(partial, ec);
    // resumeFrom keeps its old value, so a later Open has to pass false for size to match the
    // file.
    size = 0;
}

} // namespace Engine
