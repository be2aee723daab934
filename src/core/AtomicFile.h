// Replaces a file's content in one step: a temporary file beside it, flushed to disk, then renamed over it,
// so an interrupted save leaves the old file whole.
#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace Tovaro {

class AtomicFile {
public:
    static Engine::Result<void> Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    // Refuses files larger than maxBytes before reading them.
    static Engine::Result<std::vector<std::uint8_t>> Read(const std::filesystem::path& path,
                                                          std::uintmax_t maxBytes);
};

} // namespace Tovaro
