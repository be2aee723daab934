// A persistent key-value store of int, float and string entries, flushed atomically to one file on Save.
#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// The file is JSON:
// {"format":"tovaro-prefs","version":1,"entries":[{"key":k,"type":"int|float|string","value":v}]}. Keys or
// texts that are not valid UTF-8 are written as "key64"/"value64" (Base64) so no byte is lost; non-finite
// floats are written as the texts "NaN", "Infinity" and "-Infinity".
class PreferenceStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    // An in-memory store: Save keeps nothing.
    PreferenceStore() = default;

    // Loads the file when it exists. A damaged or unreadable file is moved aside to
    // "<file>.corrupt-<yyyyMMdd-HHmmss>" with an error in the log, and the store starts empty.
    static PreferenceStore OpenFile(const std::filesystem::path& path);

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
    // memory when it fails.
    Result<void> Save();
    bool Dirty() const { return dirty; }
    const std::filesystem::path& Path() const { return path; }
    bool InMemory() const { return path.empty(); }

    // The file text of the current entries.
    std::string Serialize() const;
    static Result<std::map<std::string, Value, std::less<>>> Parse(std::string_view text);

private:
    std::filesystem::path path;
    std::map<std::string, Value, std::less<>> entries;
    bool dirty = false;
};

} // namespace Engine
