/*
 * Starts the downloads of a list of packs side by side when the component awakes, and holds
 * isLoading until they have ended. DownloadAll collects the downloads in the static downloadsList
 * and polls them there, while each callback unloads its own pack on success.
 */
#include "src/packs/DownloadBundles.h"

#include "engine/log/Log.h"
#include "src/packs/ContentPackManager.h"

#include <algorithm>

namespace Tovaro::MyAsstesBundle {

void DownloadBundles::Awake() {
    instance = this;
    StartRoutine(DownloadAll());
}

void DownloadBundles::OnDestroy() {
    // Another component may have taken over instance since, and its entry must stay.
    if (instance == this)
        instance = nullptr;
}

Engine::Routine DownloadBundles::DownloadAll() {
    isLoading = true;
    for (const DownloadBundleId& id : downloadBundleIds) {
        auto download = ContentPackManager::DownloadAsset(
            id.url, id.assetName,
            [name = id.assetName](bool ok) {
                if (ok) {
                    // The next LoadAsset reads the new file.
                    ContentPackManager::UnloadContentPack(name, true);
                    Engine::Log::Info("Download the asset bundle is complete: " + name);
                } else {
                    Engine::Log::Warning("Download the asset bundle is failed: " + name);
                }
            },
            id.expected);
        // A refused pack gives null and its callback has already had false, so there is nothing to
        // wait for.
        if (download)
            downloadsList.push_back(std::move(download));
    }
    Engine::EndOfFrame endOfFrame;
    co_await endOfFrame;
    Engine::WaitUntil allDone([] {
        // True for an empty list as well, so a list with nothing started does not block the
        // loading.
        return std::all_of(downloadsList.begin(), downloadsList.end(),
                           [](const auto& d) { return d->IsDone(); });
    });
    co_await allDone;
    downloadsList.clear();
    isLoading = false;
}

} // namespace Tovaro::MyAsstesBundle
