// The routes of the level packs: the game's "VerifyDownloadLevels" check and the download of a pack by its
// version.
#pragma once

#include "server/http/Router.h"

#include <cstdint>

namespace Server {
class Store;
}

namespace Server::PackRoutes {

inline constexpr const char* kDownloadPath = "/levels/pack";

struct PackDelivery {
    // 0: as fast as the connection goes; above 0, the pack's body is paced to this (demos and tests).
    uint64_t bytesPerSecond = 0;
};

// GET VerifyDownloadLevels?version_code=N: {"success": true, "link", "file_name", "size", "sha256"} when the
// current pack is newer than N, else {"success": false}.
// GET kDownloadPath?version=V: the pack's bytes with ETag and Range; 404 when there is no such pack.
void Register(Router& router, Store& store, PackDelivery delivery);

} // namespace Server::PackRoutes
