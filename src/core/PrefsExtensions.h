// Typed entries (enumerations, booleans, whole records as JSON) and obfuscated entries (text, integers,
// floats with key and value enciphered) over the engine's preference store. Everything is stored as text.
#pragma once

#include "engine/prefs/PlayerPrefs.h"
#include "engine/record/JsonRecord.h"
#include "engine/record/Record.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Tovaro {

// A stored text that is present but cannot be read as the requested kind; the getters must not swallow it.
// Caught by callers with a fallback, else by the engine's hook and routine guards and tovaro ctl's main.
class PrefsFormatError : public std::runtime_error {
public:
    explicit PrefsFormatError(const std::string& message) : std::runtime_error(message) {}
};

class PrefsExtensions {
public:
    // Empty or absent: the lowest value of T. A text that is neither a name of T (case-sensitive) nor a
    // decimal number throws PrefsFormatError.
    template <Engine::NamedEnum T> static T GetEnum(std::string_view key) {
        auto stored = Engine::PlayerPrefs::GetString(EnumKey(key), "");
        if (stored.empty())
            return Lowest<T>();
        if (auto value = ParseEnum<T>(stored))
            return *value;
        throw PrefsFormatError("'" + stored + "' is not a value of the enumeration stored under " +
                               EnumKey(key));
    }

    // Empty, absent or unreadable (for example a value since removed from T): defaultValue.
    template <Engine::NamedEnum T> static T GetEnum(std::string_view key, T defaultValue) {
        auto stored = Engine::PlayerPrefs::GetString(EnumKey(key), "");
        if (stored.empty())
            return defaultValue;
        return ParseEnum<T>(stored).value_or(defaultValue);
    }

    template <Engine::NamedEnum T> static void SetEnum(std::string_view key, T value) {
        auto name = Engine::EnumToName(value);
        Engine::PlayerPrefs::SetString(
            EnumKey(key),
            name ? std::string(*name)
                 : std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<T>>(value))));
    }

    // Throws PrefsFormatError when the stored text is not "true" or "false" (any letter case).
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool value);

    // Absent: the default's JSON (nothing without a default). Empty text: nothing. Text that is not a T
    // throws PrefsFormatError.
    template <Engine::Record T>
    static std::optional<T> GetObject(std::string_view key, const std::optional<T>& defaultValue) {
        auto stored = Engine::PlayerPrefs::GetString(ObjectKey<T>(key),
                                                     defaultValue ? Engine::ToJsonText(*defaultValue) : "");
        if (stored.empty())
            return std::nullopt;
        auto parsed = Engine::FromJsonText<T>(stored);
        if (!parsed)
            throw PrefsFormatError("the record stored under " + ObjectKey<T>(key) +
                                   " cannot be read: " + parsed.ErrorText());
        return std::move(parsed.Value());
    }

    template <Engine::Record T> static void SetObject(std::string_view key, const std::optional<T>& value) {
        Engine::PlayerPrefs::SetString(ObjectKey<T>(key), value ? Engine::ToJsonText(*value) : "");
    }

    template <Engine::Record T> static std::string ObjectKey(std::string_view key) {
        static_assert(Engine::HasFullName<T>, "records stored in preferences declare their FullName");
        return std::string(key) + "_" + std::string(T::FullName);
    }

    // Cipher failures throw CryptoError; they are not mistaken for an absent entry.
    static void SetStringEncrypty(std::string_view key, std::string_view value);
    static std::string GetStringEncrypty(std::string_view key);
    static void SetIntEncrypty(std::string_view key, std::int32_t value);
    static std::int32_t GetIntEncrypty(std::string_view key, std::int32_t defaultValue);
    // Float texts follow the current culture (Engine::Culture::Current()).
    static void SetFloatEncrypty(std::string_view key, float value);
    static float GetFloatEncrypty(std::string_view key, float defaultValue);

    static std::string EnumKey(std::string_view key) { return std::string(key) + "_Enum"; }
    static std::string BoolKey(std::string_view key) { return std::string(key) + "_Bool"; }
    static std::string IntKey(std::string_view key) { return std::string(key) + "_IntEncrypty"; }
    static std::string FloatKey(std::string_view key) { return std::string(key) + "_FloatEncrypty"; }

    // The number texts of obfuscated entries, exposed for the operator tools.
    static std::optional<std::int32_t> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::string FloatText(float value);

private:
    template <Engine::NamedEnum T> static T Lowest() {
        const auto& values = Engine::EnumNames<T>::values;
        auto lowest = values[0].first;
        for (const auto& [value, name] : values)
            if (value < lowest)
                lowest = value;
        return lowest;
    }

    template <Engine::NamedEnum T> static std::optional<T> ParseEnum(std::string_view text) {
        if (auto named = Engine::EnumFromName<T>(text, false))
            return named;
        using Raw = std::underlying_type_t<T>;
        auto number = ParseWhole(text);
        if (!number || *number < static_cast<long long>(std::numeric_limits<Raw>::min()) ||
            *number > static_cast<long long>(std::numeric_limits<Raw>::max()))
            return std::nullopt;
        return static_cast<T>(static_cast<Raw>(*number));
    }

    static std::optional<long long> ParseWhole(std::string_view text);
};

} // namespace Tovaro
