// The text of a preference file: entries to JSON and back, with what is wrong with a file said in plain
// words.
#pragma once

#include "engine/core/Result.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

using PreferenceValue = std::variant<std::int32_t, float, std::string>;
using PreferenceEntries = std::map<std::string, PreferenceValue, std::less<>>;

// The file is JSON:
// {"format":"tovaro-prefs","version":1,"entries":[{"key":k,"type":"int|float|string","value":v}]}. Keys or
// texts that are not valid UTF-8 are written as "key64"/"value64" (Base64) so no byte is lost; non-finite
// floats are written as the texts "NaN", "Infinity" and "-Infinity".
class PreferenceFormat {
public:
    // An entry left out of a file that otherwise read; `why` names the entry and its fault, never its value.
    struct DroppedEntry {
        std::size_t index = 0;
        std::string key;
        std::string why;
    };
    struct Decoded {
        PreferenceEntries entries;
        std::vector<DroppedEntry> dropped;
    };

    static std::string Encode(const PreferenceEntries& entries);

    // An entry whose value is of another type than the one it declares is dropped alone: the file around it
    // is whole. Any other fault fails the whole text, with a reason in plain words ("is empty", "ends too
    // early") that follows the file's name in a sentence and never quotes the file's content.
    static Result<Decoded> Decode(std::string_view text);

    // A key as a log line may show it: quoted when printable, else only its length.
    static std::string KeyForLog(std::string_view key);
};

} // namespace Engine
