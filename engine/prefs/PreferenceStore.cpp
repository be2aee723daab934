/*
 * Keeps preferences in a map in memory and moves them to and from disk. OpenFile fills the map
 * from the main file, else from its backup, else leaves it empty, and records in the report which
 * it was. Setters and deletes change only the map and raise the dirty flag; Save writes the map
 * out, lowers the flag and then turns the replaced file into the backup. Reading and judging a
 * file is left to PreferenceFile, and the text to PreferenceFormat.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/log/Log.h"
#include "engine/os/AtomicFile.h"
#include "engine/prefs/PreferenceFile.h"

#include <atomic>

namespace Engine {

namespace fs = std::filesystem;

namespace {

// Shared by all stores of the process. It is raised before use, so the first load is number 1 and
// 0 stays for a store that never opened a file; being atomic, it gives two threads different
// numbers.
std::atomic<std::uint64_t> loads{0};

std::string Quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

// "; moved to "<aside>"" or why it stays where it is.
std::string SetAside(const fs::path& path) {
    // A failed move does not stop the load; its reason only joins the log line.
    auto aside = PreferenceFile::MoveAside(path);
    if (!aside)
        return "; could not move it aside (" + aside.ErrorText() + ")";
    return "; moved to " + Quoted(*aside);
}

void LogDropped(const fs::path& path, const PreferenceFormat::Decoded& decoded) {
    for (const auto& dropped : decoded.dropped)
        Log::Error("Preference file " + Quoted(path) + ": " + dropped.why + "; the entry is dropped");
}

} // namespace

std::string PreferenceStore::Serialize() const {
    return PreferenceFormat::Encode(entries);
}

Result<std::map<std::string, PreferenceStore::Value, std::less<>>>
PreferenceStore::Parse(std::string_view text) {
    // Stricter than OpenFile: the first dropped entry fails the text. Its reason already starts
    // with "entry", while a reason from Decode needs "the file" put before it.
    auto decoded = PreferenceFormat::Decode(text);
    if (!decoded)
        return Error{"the file " + decoded.ErrorText()};
    if (!decoded->dropped.empty())
        return Error{decoded->dropped.front().why};
    return std::move(decoded->entries);
}

PreferenceStore PreferenceStore::OpenFile(const fs::path& file) {
    PreferenceStore store;
    store.path = file;
    store.report.loadNumber = ++loads;
    const fs::path backup = PreferenceFile::BackupOf(file);
    // Both paths, because Save writes both through AtomicFile.
    AtomicFile::RemoveStaleTemps(file);
    AtomicFile::RemoveStaleTemps(backup);

    // Used for the main file and the backup alike, so keys dropped from either reach the report.
    // It moves the entries out of loaded, which must not be asked for them afterwards.
    auto take = [&store](const fs::path& from, PreferenceFile::Loaded& loaded) {
        LogDropped(from, loaded.decoded);
        for (const auto& dropped : loaded.decoded.dropped)
            store.report.droppedKeys.push_back(dropped.key);
        store.entries = std::move(loaded.decoded.entries);
    };

    auto main = PreferenceFile::Load(file);
    if (main.state == PreferenceFile::State::Read) {
        take(file, main);
        // Memory now differs from the file, so the store is dirty and the next save writes the
        // file without the dropped entries.
        if (!store.report.droppedKeys.empty()) {
            store.report.kind = LoadReport::Kind::EntriesDropped;
            store.dirty = true;
        }
        return store;
    }
    // The backup is read only when the main file did not read, so damage to it does not show on a
    // normal start.
    auto spare = PreferenceFile::Load(backup);
    // A first start: nothing is logged and the report stays Clean.
    if (main.state == PreferenceFile::State::Missing && spare.state == PreferenceFile::State::Missing)
        return store;

    std::string line = "Preference file " + Quoted(file) + " ";
    if (main.state == PreferenceFile::State::Missing) {
        store.report.problem = "is missing";
        line += store.report.problem;
    } else {
        // The report keeps the fault alone; where the file was moved goes only to the log.
        store.report.problem = main.problem;
        line += main.problem + SetAside(file);
    }
    if (spare.state == PreferenceFile::State::Read) {
        // Logged before take, so the line about the restore stands ahead of those for entries
        // dropped from the backup.
        Log::Error(line + "; restored the last good copy from " + Quoted(backup));
        take(backup, spare);
        store.report.kind = LoadReport::Kind::RestoredFromBackup;
        // The file's own path holds none of these entries yet.
        store.dirty = true;
        return store;
    }
    // A backup that is simply missing adds nothing to the line.
    if (spare.state == PreferenceFile::State::Damaged)
        line += "; its backup " + Quoted(backup) + " " + spare.problem + SetAside(backup);
    Log::Error(line + "; starting with defaults");
    // Unlike after a restore, dirty stays false: memory holds no entries that the disk lacks.
    store.report.kind = LoadReport::Kind::StartedFresh;
    return store;
}

// Replaces the old value together with its type: after SetInt on a text key, GetString gives its
// default. Setting an equal value still marks the store dirty, as in the other setters.
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    entries.insert_or_assign(std::string(key), std::string(value));
    dirty = true;
}
void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    entries.insert_or_assign(std::string(key), value);
    dirty = true;
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    entries.insert_or_assign(std::string(key), value);
    dirty = true;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    // The map's std::less<> lets find take the view directly, without building a string for each
    // read.
    const auto it = entries.find(key);
    if (it != entries.end())
        if (const auto* s = std::get_if<std::string>(&it->second))
            return *s;
    return std::string(defaultValue);
}
std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto it = entries.find(key);
    if (it != entries.end())
        if (const auto* i = std::get_if<std::int32_t>(&it->second))
            return *i;
    return defaultValue;
}
float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = entries.find(key);
    if (it != entries.end())
        if (const auto* f = std::get_if<float>(&it->second))
            return *f;
    return defaultValue;
}

// True whatever the value's type, so a typed getter may still return its default for the key.
bool PreferenceStore::HasKey(std::string_view key) const {
    return entries.find(key) != entries.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto it = entries.find(key);
    if (it != entries.end()) {
        entries.erase(it);
        dirty = true;
    }
}

void PreferenceStore::DeleteAll() {
    // Tested before clear, after which the map would look empty in every case. Clearing an empty
    // store leaves dirty as it was.
    if (!entries.empty())
        dirty = true;
    entries.clear();
}

Result<void> PreferenceStore::Save() {
    if (path.empty()) {
        // With no path there is nothing to write, so the save counts as done.
        dirty = false;
        return {};
    }
    // Read before the new file replaces it; only a file that reads whole may become the backup.
    const auto previous = PreferenceFile::Load(path);
    if (auto written = AtomicFile::Write(path, Serialize()); !written) {
        // The error text begins with the file's name.
        const std::string text = "Could not save the preference file " + written.ErrorText();
        Log::Error(text);
        return Error{text};
    }
    // Reached only once the new file is written, and ahead of the backup, whose failure is a
    // warning and does not undo the save.
    dirty = false;
    // The backup follows the new file, so a failed save leaves the folder as it was; until it is written
    // the older backup stands, which is a good copy too.
    if (previous.Whole()) {
        // Writes the bytes as they were read, not a fresh encoding of them.
        if (auto kept = AtomicFile::Write(PreferenceFile::BackupOf(path), previous.bytes); !kept)
            Log::Warning("Could not keep the backup of the preference file " + kept.ErrorText());
    } else if (previous.state == PreferenceFile::State::Damaged) {
        // A file that read with entries dropped reaches neither branch: it does not become the
        // backup, and nothing is logged here.
        Log::Warning("Preference file " + Quoted(path) + " " + previous.problem +
                     " when saved over; it did not become the backup");
    }
    return {};
}

} // namespace Engine
