// The file side of a download: the reply goes into "<target>.part" beside the target, which is resumed or
// started over, and is renamed onto the target only once complete, so the target is never a partial file.
#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace Engine {

class WebDownloadFile {
public:
    // Notes how much of an earlier, cut-off download the partial file already holds.
    explicit WebDownloadFile(std::filesystem::path target);
    ~WebDownloadFile();
    WebDownloadFile(const WebDownloadFile&) = delete;
    WebDownloadFile& operator=(const WebDownloadFile&) = delete;

    static std::filesystem::path PartialPath(const std::filesystem::path& target);

    const std::filesystem::path& Target() const { return target; }
    // Bytes the partial file held when the download began: where a Range request resumes (0: from scratch).
    std::uint64_t ResumeFrom() const { return resumeFrom; }
    // Bytes in the partial file now.
    std::uint64_t Size() const { return size; }
    bool IsOpen() const { return out != nullptr; }

    // Opens the partial file, creating its folder when missing: appending after ResumeFrom() bytes, or
    // emptied to start over.
    Result<void> Open(bool append);
    Result<void> Write(const char* data, std::size_t bytes);
    // Closes the partial file and renames it onto the target, replacing an older file there.
    Result<void> Commit();
    // Closes the partial file and keeps it for a later resume.
    void Close();
    // Closes and deletes the partial file: it is over the cap, or no server could resume it.
    void Discard();

private:
    std::filesystem::path target;
    std::filesystem::path partial;
    std::uint64_t resumeFrom = 0;
    std::uint64_t size = 0;
    std::FILE* out = nullptr;
};

} // namespace Engine
