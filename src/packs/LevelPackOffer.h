// What of a "VerifyDownloadLevels" reply the game may act on: a version code above the installed one, an
// http(s) link, and a stated size and SHA-256; anything else is refused before a byte is downloaded.
#pragma once

#include "engine/core/Result.h"
#include "src/packs/PackDownload.h"
#include "src/packs/VerifyLevelsToDownload.h"

#include <cstdint>
#include <string>

namespace Tovaro::MyAsstesBundle {

struct LevelPackOffer {
    std::string link;
    std::int32_t version = 0;
    PackExpectation expected;

    // The error names the field and why.
    static Engine::Result<LevelPackOffer> From(const VerifyLevelsToDownload& reply,
                                               std::int32_t installedVersion);
};

} // namespace Tovaro::MyAsstesBundle
