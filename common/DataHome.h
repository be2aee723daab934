// The data home: the one folder where the game keeps player data and the local server its database.
#pragma once

#include <cstdlib>
#include <filesystem>

namespace Common {

// TOVARO_DATA_HOME wins, then XDG_DATA_HOME/tovaro, then ~/.local/share/tovaro; a process with no home at
// all (a bare service account) falls back to the temporary folder rather than the working directory.
inline std::filesystem::path DataHome() {
    if (const char* home = std::getenv("TOVARO_DATA_HOME"); home && *home)
        return home;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "tovaro";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "tovaro";
    return std::filesystem::temp_directory_path() / "tovaro";
}

// The local server's SQLite database when none is named: `./tovaro play`, `./tovaro server` and
// `./tovaro ctl server ...` all meet here.
inline std::filesystem::path DefaultServerDatabase() {
    return DataHome() / "server.db";
}

} // namespace Common
