// The preference store the game calls: a static facade over the one PreferenceStore the app opens at start.
#pragma once

#include "engine/core/Result.h"
#include "engine/prefs/PreferenceStore.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class PlayerPrefs {
public:
    // Saves and closes the store in use, then opens the file (see PreferenceStore::OpenFile).
    static void Open(const std::filesystem::path& path);
    // What the last Open found in the file (a clean load for the in-memory store).
    static const PreferenceStore::LoadReport& LastLoadReport();
    // Saves and falls back to a fresh in-memory store.
    static Result<void> Close();
    // Replaces the store in use with an empty in-memory one, without saving (tests).
    static void UseMemory();

    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, std::int32_t value);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // A failure is logged and reported; the entries stay in memory for the next Save.
    static Result<void> Save();

    static PreferenceStore& Store();
};

} // namespace Engine
