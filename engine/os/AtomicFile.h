// Replaces a file's content in one step: a temporary file beside it, flushed to disk, renamed over it, and
// the folder flushed, so an interrupted save leaves the old file or the new one, whole.
#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace Engine {

class AtomicFile {
public:
    // Creates missing folders; the file is readable by its owner only. The error text names the file.
    static Result<void> Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    static Result<void> Write(const std::filesystem::path& path, std::string_view text);
    // Refuses files larger than maxBytes before holding them whole.
    static Result<std::vector<std::uint8_t>> Read(const std::filesystem::path& path, std::uintmax_t maxBytes);
    // Puts a file written by other means (a download) in place the same way: its content flushed to disk,
    // renamed over `to`, the folder flushed.
    static Result<void> Commit(const std::filesystem::path& written, const std::filesystem::path& to);
    // Deletes the temporary files a killed Write left beside path; call it before the first Write of a run.
    static void RemoveStaleTemps(const std::filesystem::path& path);
};

} // namespace Engine
