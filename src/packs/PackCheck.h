// The checks a downloaded pack passes before it is installed: the size and SHA-256 the server stated, a
// sound container, and for the level pack every level accepted by the board kit's validator.
#pragma once

#include "engine/core/Result.h"
#include "src/packs/PackDownload.h"

#include <filesystem>
#include <string>

namespace Tovaro::MyAsstesBundle::PackCheck {

Engine::Result<void> CheckFile(const std::filesystem::path& file, const std::string& packName,
                               const PackExpectation& expected);

} // namespace Tovaro::MyAsstesBundle::PackCheck
