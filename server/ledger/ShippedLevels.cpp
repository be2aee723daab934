/*
 * Finds the folder of shipped levels by trying the environment, then the executable's place, then
 * the working folder, and counts its files; the lookups take error codes, so an unreadable path
 * counts as absent instead of throwing.
 */
#include "server/ledger/ShippedLevels.h"

#include <cstdlib>
#include <string>

namespace Server::ShippedLevels {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> LevelsAbove(fs::path dir) {
    std::error_code ec;
    // The start folder and at most eleven above it are tried; the parent of / is / itself, which
    // ends the climb early.
    for (int depth = 0; depth < 12 && !dir.empty(); ++depth) {
        if (fs::is_directory(dir / "data" / "Levels", ec))
            return dir / "data" / "Levels";
        fs::path parent = dir.parent_path();
        if (parent == dir)
            break;
        dir = parent;
    }
    return std::nullopt;
}

} // namespace

std::optional<fs::path> FindFolder() {
    if (const char* env = std::getenv("TOVARO_DATA"); env && *env)
        return fs::path(env) / "Levels";
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        if (auto found = LevelsAbove(exe.parent_path()))
            return found;
    if (auto found = LevelsAbove(fs::current_path(ec)))
        return found;
    return std::nullopt;
}

// With Level_1, Level_2 and Level_4 present, the count is 2.
int Count(const fs::path& folder) {
    std::error_code ec;
    int n = 0;
    while (fs::is_regular_file(folder / ("Level_" + std::to_string(n + 1) + ".json"), ec))
        ++n;
    return n;
}

} // namespace Server::ShippedLevels
