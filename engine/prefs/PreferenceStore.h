// A persistent key-value store of int, float and string entries, flushed atomically to one file on Save.
#pragma once

#include "engine/core/Result.h"
#include "engine/prefs/PreferenceFormat.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The file's text is PreferenceFormat's. Each save keeps the file it replaces as "<file>.bak" when that file
// read whole, so a damaged file costs the player at most the changes of one save.
class PreferenceStore {
public:
    using Value = PreferenceValue;

    // What OpenFile found, so the game can tell the player that their data was repaired.
    struct LoadReport {
        enum class Kind {
            // The file read whole, or there was none and no backup either (a first start).
            Clean,
            // The file read, but entries of the wrong type were left out (droppedKeys).
            EntriesDropped,
            // The file was damaged or missing and the backup was loaded.
            RestoredFromBackup,
            // The file was damaged and no backup read: the store started empty.
            StartedFresh,
        };
        Kind kind = Kind::Clean;
        // What was wrong with the file, in plain words after its name; empty when nothing was.
        std::string problem;
        // The keys of the entries left out, from the file that was loaded.
        std::vector<std::string> droppedKeys;
        // Tells one load from another, so that a notice about a load is given once.
        std::uint64_t loadNumber = 0;
    };

    // An in-memory store: Save keeps nothing.
    PreferenceStore() = default;

    // Loads the file. One that is damaged or unreadable is moved aside to "<file>.corrupt-<yyyyMMdd-HHmmss>"
    // and the backup is loaded instead; a backup that does not read either is moved aside the same way and
    // the store starts empty. A missing file with a backup beside it loads the backup. Each of these is one
    // error line in the log naming the files and the fault, never a value. LastLoad() tells what happened.
    static PreferenceStore OpenFile(const std::filesystem::path& path);
    const LoadReport& LastLoad() const { return report; }

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);

    // A value has one type; reading it as another gives the default.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::size_t Count() const { return entries.size(); }

    // Writes a temp file in the same folder, fsyncs it, renames it over the file and fsyncs the folder,
    // so the file always holds either the previous or the new complete content. Unsaved changes stay in
    // memory when it fails. Once the new file is in place, the one it replaced becomes the backup if it
    // read whole; a failed save changes nothing on disk.
    Result<void> Save();
    bool Dirty() const { return dirty; }
    const std::filesystem::path& Path() const { return path; }
    bool InMemory() const { return path.empty(); }

    // The file text of the current entries.
    std::string Serialize() const;
    // The entries of a file text that reads whole; an entry that would be dropped fails it too.
    static Result<std::map<std::string, Value, std::less<>>> Parse(std::string_view text);

private:
    std::filesystem::path path;
    PreferenceEntries entries;
    bool dirty = false;
    LoadReport report;
};

} // namespace Engine
