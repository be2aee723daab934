// Asks the server at scene start whether a level pack newer than the installed one exists, and downloads
// and installs it; the start screen's Play waits on isLoading and shows percentProgress.
#pragma once

#include "common/ContentPack.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "src/net/URLId.h"
#include "src/packs/PackDownload.h"
#include "src/packs/VerifyLevelsToDownload.h"

#include <memory>
#include <optional>
#include <string>

namespace Tovaro::MyAsstesBundle {

class DownloadLevelBundle : public Engine::Component {
public:
    std::string assetName = Common::ContentPack::kLevelsPack;
    LocalizeURL::URLId urlVerifyDownloadLevels{"VerifyDownloadLevels"};
    bool testMode = false;
    VerifyLevelsToDownload verifyLevelsToDownloadTest;

    static inline bool isLoading = false;
    static inline std::shared_ptr<PackDownload> levelPackRequest;

    // 0 to 100: the download's bytes over the size the server stated; 0 with no download in flight.
    static float percentProgress();

    void Awake() override;

private:
    // Static: the answer is handled whether or not the scene is still there, as the pack is the game's.
    static void HandleReply(const std::string& assetName, std::optional<VerifyLevelsToDownload> reply);
};

} // namespace Tovaro::MyAsstesBundle
