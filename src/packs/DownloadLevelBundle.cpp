/*
 * Checks for a newer level pack and installs it. Awake sends the installed version code to the
 * server, or takes a canned reply in test mode; both end in HandleReply, which vets the reply
 * through LevelPackOffer and starts the download. isLoading is raised first, and each path that
 * ends the work must lower it, because the start screen waits on it.
 */
#include "src/packs/DownloadLevelBundle.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/core/Version.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/packs/ContentPackManager.h"
#include "src/packs/LevelPackOffer.h"

namespace Tovaro::MyAsstesBundle {

float DownloadLevelBundle::percentProgress() {
    // A finished request stays in levelPackRequest, so it is tested too; while one is running, a
    // Progress of 0.25 gives 25.
    if (!levelPackRequest || levelPackRequest->IsDone())
        return 0;
    return levelPackRequest->Progress() * 100;
}

void DownloadLevelBundle::Awake() {
    isLoading = true;
    if (testMode) {
        HandleReply(assetName, verifyLevelsToDownloadTest);
        return;
    }
    auto url = urlVerifyDownloadLevels.GetURLFormat(Data::Version::levelsPackVersionCode());
    if (!url) {
        // GetURLFormat has already logged the reason.
        isLoading = false;
        return;
    }
    Networking::NetworkRequestCoroutines::AsyncClassRequestURL<VerifyLevelsToDownload>(
        *url, [name = assetName](std::optional<VerifyLevelsToDownload> reply) {
            HandleReply(name, std::move(reply));
        });
}

void DownloadLevelBundle::HandleReply(const std::string& assetName,
                                      std::optional<VerifyLevelsToDownload> reply) {
    if (!reply || !reply->success) {
        // The server has nothing newer: a part of a pack it no longer offers will never be resumed.
        if (reply)
            PackDownload::RemoveLeftovers(assetName);
        isLoading = false;
        return;
    }
    const std::int32_t installed = Data::Version::levelsPackVersionCode();
    auto offer = LevelPackOffer::From(*reply, installed);
    if (!offer) {
        Engine::Log::Warning("Levels verification refused: " + offer.ErrorText());
        isLoading = false;
        return;
    }
    Engine::Log::Info("Levels verification as success!");
    // The callback outlives this call, so it takes its own copy of the name, which came in by
    // reference.
    const std::string name = assetName;
    const std::int32_t version = offer->version;
    levelPackRequest = ContentPackManager::DownloadAsset(
        offer->link, name,
        [name, version](bool ok) {
            isLoading = false;
            if (!ok)
                return;
            // Only a pack that passed its checks and is in place moves the version on.
            Data::Version::SetLevelsPackVersionCode(version);
            Engine::PlayerPrefs::Save();
            // Drops the old pack from the cache together with its handles, so the next load reads
            // the new file.
            ContentPackManager::UnloadContentPack(name, true);
        },
        offer->expected);
    if (!levelPackRequest)
        isLoading = false;
}

} // namespace Tovaro::MyAsstesBundle
