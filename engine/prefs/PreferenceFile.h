// The file of a PreferenceStore on disk: read with any damage said in plain words, set aside, and its backup.
#pragma once

#include "engine/core/Result.h"
#include "engine/prefs/PreferenceFormat.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace Engine {

class PreferenceFile {
public:
    // Far above any real store: a larger file is damage, and is refused before it is held whole.
    static constexpr std::uintmax_t maxBytes = 64u << 20;

    enum class State { Missing, Read, Damaged };
    struct Loaded {
        State state = State::Missing;
        // Read: the entries, and those left out.
        PreferenceFormat::Decoded decoded;
        // Read: the file's bytes as they are on disk.
        std::string bytes;
        // Damaged: what is wrong, to follow the file's name ("is a folder, not a file").
        std::string problem;

        // Read with no entry left out: the only kind of file that may become a backup.
        bool Whole() const { return state == State::Read && decoded.dropped.empty(); }
    };

    static Loaded Load(const std::filesystem::path& path);

    // "<file>.bak": the last file that read whole before a save replaced it.
    static std::filesystem::path BackupOf(const std::filesystem::path& path);

    // Renames a damaged file (or folder) to "<file>.corrupt-<yyyyMMdd-HHmmss>", numbered when that name is
    // taken, and keeps it for support instead of letting a save overwrite it.
    static Result<std::filesystem::path> MoveAside(const std::filesystem::path& path);
};

} // namespace Engine
