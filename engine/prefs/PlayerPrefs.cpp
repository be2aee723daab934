/*
 * Forwards the game's calls to one process-wide store, created in memory on first use, so calls
 * made before Open work too. Open, Close and UseMemory assign a new store into that same object,
 * so a reference from Store stays valid while its content changes.
 */
#include "engine/prefs/PlayerPrefs.h"

namespace Engine {

namespace {
PreferenceStore& Current() {
    static PreferenceStore store;
    return store;
}
} // namespace

PreferenceStore& PlayerPrefs::Store() {
    return Current();
}

void PlayerPrefs::Open(const std::filesystem::path& path) {
    // Unsaved entries must be written before the assignment below discards them. A failed save
    // does not stop the new file from being opened.
    if (Current().Dirty())
        (void)Current().Save();
    Current() = PreferenceStore::OpenFile(path);
}

const PreferenceStore::LoadReport& PlayerPrefs::LastLoadReport() {
    return Current().LastLoad();
}

Result<void> PlayerPrefs::Close() {
    auto saved = Current().Save();
    // The store is replaced even when saving failed, so the returned result is how the caller
    // learns that entries were lost.
    Current() = PreferenceStore();
    return saved;
}

void PlayerPrefs::UseMemory() {
    Current() = PreferenceStore();
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Current().SetString(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Current().GetString(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    Current().SetInt(key, value);
}
std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Current().GetInt(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Current().SetFloat(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Current().GetFloat(key, defaultValue);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Current().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Current().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Current().DeleteAll();
}
Result<void> PlayerPrefs::Save() {
    return Current().Save();
}

} // namespace Engine
