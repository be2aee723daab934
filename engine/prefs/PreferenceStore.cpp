#include "engine/prefs/PreferenceStore.h"

#include "engine/log/Log.h"
#include "engine/os/AtomicFile.h"
#include "engine/os/LocalTime.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <sstream>

namespace Engine {

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

bool ValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t extra;
        std::uint32_t code;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= text.size())
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (cc & 0x3F);
        }
        static const std::uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (code < minimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

const char* kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string ToBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t n = (static_cast<unsigned char>(bytes[i]) << 16) |
                                (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                                static_cast<unsigned char>(bytes[i + 2]);
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += kBase64[(n >> 6) & 63];
        out += kBase64[n & 63];
    }
    if (i < bytes.size()) {
        std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kBase64[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> FromBase64(std::string_view text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string out;
    for (size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t n = 0;
        int pad = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            int v;
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                v = 0;
                ++pad;
            } else {
                if (pad)
                    return std::nullopt;
                const char* p = std::strchr(kBase64, c);
                if (!p || c == '\0')
                    return std::nullopt;
                v = static_cast<int>(p - kBase64);
            }
            n = (n << 6) | static_cast<std::uint32_t>(v);
        }
        out += static_cast<char>((n >> 16) & 0xFF);
        if (pad < 2)
            out += static_cast<char>((n >> 8) & 0xFF);
        if (pad < 1)
            out += static_cast<char>(n & 0xFF);
    }
    return out;
}

void PutText(Json& object, const char* plainName, const char* base64Name, const std::string& text) {
    if (ValidUtf8(text))
        object[plainName] = text;
    else
        object[base64Name] = ToBase64(text);
}

std::optional<std::string> GetText(const Json& object, const char* plainName, const char* base64Name) {
    if (auto it = object.find(plainName); it != object.end())
        return it->is_string() ? std::optional<std::string>(it->get<std::string>()) : std::nullopt;
    if (auto it = object.find(base64Name); it != object.end() && it->is_string())
        return FromBase64(it->get_ref<const std::string&>());
    return std::nullopt;
}

std::string LocalStamp() {
    const auto local = LocalTime::At(std::time(nullptr));
    const std::tm calendar = local ? local->calendar : std::tm{};
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &calendar);
    return text;
}

std::string ErrnoText() {
    return std::strerror(errno);
}

} // namespace

std::string PreferenceStore::Serialize() const {
    Json list = Json::array();
    for (const auto& [key, value] : entries) {
        Json entry = Json::object();
        PutText(entry, "key", "key64", key);
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            entry["type"] = "int";
            entry["value"] = *i;
        } else if (const auto* f = std::get_if<float>(&value)) {
            entry["type"] = "float";
            if (std::isnan(*f))
                entry["value"] = "NaN";
            else if (std::isinf(*f))
                entry["value"] = *f > 0 ? "Infinity" : "-Infinity";
            else
                entry["value"] = static_cast<double>(*f);
        } else {
            entry["type"] = "string";
            PutText(entry, "value", "value64", std::get<std::string>(value));
        }
        list.push_back(std::move(entry));
    }
    Json root = {{"format", "tovaro-prefs"}, {"version", 1}, {"entries", std::move(list)}};
    return root.dump(1) + "\n";
}

Result<std::map<std::string, PreferenceStore::Value, std::less<>>>
PreferenceStore::Parse(std::string_view text) {
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded())
        return Error{"not valid JSON"};
    if (!root.is_object() || root.value("format", "") != "tovaro-prefs")
        return Error{"not a preference file (missing \"format\": \"tovaro-prefs\")"};
    if (!root.contains("version") || !root["version"].is_number_integer() || root["version"].get<int>() != 1)
        return Error{"unsupported preference file version"};
    const auto it = root.find("entries");
    if (it == root.end() || !it->is_array())
        return Error{"missing \"entries\" list"};
    std::map<std::string, Value, std::less<>> result;
    size_t index = 0;
    for (const auto& entry : *it) {
        const std::string where = "entry " + std::to_string(index++);
        if (!entry.is_object())
            return Error{where + " is not an object"};
        auto key = GetText(entry, "key", "key64");
        if (!key)
            return Error{where + ": missing or damaged key"};
        const auto type = entry.value("type", "");
        if (type == "int") {
            const auto v = entry.find("value");
            if (v == entry.end() || !v->is_number_integer())
                return Error{where + " (\"" + *key + "\"): int value missing"};
            const auto n = v->get<std::int64_t>();
            if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
                return Error{where + " (\"" + *key + "\"): int value out of range"};
            result[*key] = static_cast<std::int32_t>(n);
        } else if (type == "float") {
            const auto v = entry.find("value");
            if (v == entry.end())
                return Error{where + " (\"" + *key + "\"): float value missing"};
            if (v->is_number()) {
                result[*key] = static_cast<float>(v->get<double>());
            } else if (v->is_string() && (*v == "NaN" || *v == "Infinity" || *v == "-Infinity")) {
                const float f =
                    *v == "NaN" ? std::numeric_limits<float>::quiet_NaN()
                                : (*v == "Infinity" ? 1.0f : -1.0f) * std::numeric_limits<float>::infinity();
                result[*key] = f;
            } else {
                return Error{where + " (\"" + *key + "\"): float value is not a number"};
            }
        } else if (type == "string") {
            auto value = GetText(entry, "value", "value64");
            if (!value)
                return Error{where + " (\"" + *key + "\"): string value missing or damaged"};
            result[*key] = std::move(*value);
        } else {
            return Error{where + " (\"" + *key + "\"): unknown type \"" + type + "\""};
        }
    }
    return result;
}

PreferenceStore PreferenceStore::OpenFile(const fs::path& file) {
    PreferenceStore store;
    store.path = file;
    AtomicFile::RemoveStaleTemps(file);

    std::error_code ec;
    if (!fs::exists(file, ec) && !ec)
        return store;

    std::string problem;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot be read (" + ErrnoText() + ")";
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) {
            problem = "cannot be read";
        } else {
            auto parsed = Parse(text.str());
            if (parsed) {
                store.entries = std::move(*parsed);
                return store;
            }
            problem = "is damaged: " + parsed.ErrorText();
        }
    }

    // Keep the damaged file for support instead of overwriting it on the next Save.
    fs::path aside = file;
    aside += ".corrupt-" + LocalStamp();
    for (int n = 1; fs::exists(aside, ec); ++n) {
        aside = file;
        aside += ".corrupt-" + LocalStamp() + "-" + std::to_string(n);
    }
    fs::rename(file, aside, ec);
    if (ec)
        Log::Error("Preference file \"" + file.string() + "\" " + problem + "; could not move it aside (" +
                   ec.message() + "); starting with defaults");
    else
        Log::Error("Preference file \"" + file.string() + "\" " + problem + "; moved to \"" + aside.string() +
                   "\"; starting with defaults");
    return store;
}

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
    if (!entries.empty())
        dirty = true;
    entries.clear();
}

Result<void> PreferenceStore::Save() {
    if (path.empty()) {
        dirty = false;
        return {};
    }
    if (auto written = AtomicFile::Write(path, Serialize()); !written) {
        // The error text begins with the file's name.
        const std::string text = "Could not save the preference file " + written.ErrorText();
        Log::Error(text);
        return Error{text};
    }
    dirty = false;
    return {};
}

} // namespace Engine
