// Where the app keeps its private files: the persistent data folder (kept across updates).
#pragma once

#include <filesystem>

namespace Tovaro {

class ApplicationPaths {
public:
    // $TOVARO_DATA_HOME, else $XDG_DATA_HOME/tovaro, else ~/.local/share/tovaro, unless set.
    static std::filesystem::path persistentDataPath();
    // An empty path goes back to the default.
    static void SetPersistentDataPath(const std::filesystem::path& path);

    // The preference store file the app opens at start (Engine::PlayerPrefs::Open).
    static std::filesystem::path PreferencesFile() { return persistentDataPath() / "PlayerPrefs.json"; }
};

} // namespace Tovaro
