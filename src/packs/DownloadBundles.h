// At scene start, downloads every pack of its list at the same time; isLoading holds until all have ended.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "src/packs/PackDownload.h"

#include <memory>
#include <string>
#include <vector>

namespace Tovaro::MyAsstesBundle {

struct DownloadBundleId {
    std::string assetName;
    std::string url;
    PackExpectation expected; // the size and SHA-256 to match, when known where the list is made
};

class DownloadBundles : public Engine::Component {
public:
    std::vector<DownloadBundleId> downloadBundleIds;

    static inline DownloadBundles* instance = nullptr;
    static inline std::vector<std::shared_ptr<PackDownload>> downloadsList;
    static inline bool isLoading = false;

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine DownloadAll();
};

} // namespace Tovaro::MyAsstesBundle
