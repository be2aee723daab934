// Downloads content packs into "AssetData" in the app's data folder, keeps the loaded ones in a cache,
// hands out their objects by name and unloads them, so that a newer download replaces an older pack.
#pragma once

#include "common/ContentPack.h"
#include "src/packs/PackAssets.h"
#include "src/packs/PackDownload.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Tovaro::MyAsstesBundle {

class ContentPackManager {
public:
    // persistentDataPath / "AssetData".
    static std::filesystem::path path();
    // The file of the pack named N: path / (N + the pack extension).
    static std::filesystem::path PackFilePath(const std::string& packName);

    // Starts the download on the static runner and returns it at once, for its progress. The body goes to a
    // temporary file beside the pack (resumed after a cut), is checked against what the server stated and
    // read as a pack, and only then replaces the installed file; any failure leaves the installed pack as it
    // was and gives the callback false. Refused (callback false at once, nothing returned) while the same
    // pack is downloading.
    static std::shared_ptr<PackDownload> DownloadAsset(const std::string& url, const std::string& packName,
                                                       std::function<void(bool)> callback,
                                                       PackExpectation expected = {});
    static bool IsDownloading(const std::string& packName);

    // Writes the bytes as the whole file in one step (temporary file, flush, rename); false when it failed,
    // after logging "Failed To Save Data to: ..." and "Error: ...".
    static bool SaveData(const std::string& bytes, const std::filesystem::path& file);

    // The object of that name and kind in the pack, or an empty handle. The pack's file is read once and
    // kept in the cache until unloaded; a file that is not a sound pack gives nothing.
    template <class T>
    static PackHandle<T> LoadAsset(const std::string& packName, const std::string& objectName) {
        auto found = Find(packName, objectName, T::kind);
        if (!found)
            return {};
        auto object = T::From(found->bytes);
        if (!object)
            return {};
        return PackHandle<T>(std::make_shared<const T>(std::move(*object)), found->alive);
    }
    // The level numbers of the pack's levels (empty when there is no such pack).
    static std::vector<int> LevelNumbers(const std::string& packName);

    // With unloadAllLoadedObjects the handles taken from the pack read as empty from now on.
    static void UnloadContentPack(const std::string& packName, bool unloadAllLoadedObjects);
    static void UnloadAllContentPacks(bool unloadAllLoadedObjects);
    // How many pack files were read since start (the cache's misses); for tests.
    static int FilesRead();

    struct LoadedPack {
        Common::ContentPack::Pack pack;
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    };
    // Pack file path -> loaded pack.
    static std::map<std::filesystem::path, LoadedPack>& DictionaryAssetsBundle();

private:
    struct Found {
        std::string bytes;
        std::shared_ptr<const bool> alive;
    };
    static std::optional<Found> Find(const std::string& packName, const std::string& objectName,
                                     Common::ContentPack::EntryKind kind);
    static LoadedPack* Loaded(const std::string& packName);
};

} // namespace Tovaro::MyAsstesBundle
