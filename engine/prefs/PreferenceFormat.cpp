/*
 * Turns preference entries into JSON text and back. Encode walks the map and writes one object per
 * entry; Decode passes a text through a row of gates, first the text as a whole, then the JSON,
 * the header fields and each entry in turn. A fault at a gate ends the read with a reason, while a
 * value of the wrong kind only adds to the dropped list. PutText and GetText are a pair: the first
 * picks the plain or the Base64 name for a string, the second finds out which was used. The
 * functions share no changing state, so calls do not depend on one another.
 */
#include "engine/prefs/PreferenceFormat.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace Engine {

namespace {

using Json = nlohmann::json;

// PutText asks this before giving a string to the JSON library, whose dump throws by default on
// invalid UTF-8. The lead byte tells how many bytes follow, their low six bits are gathered into
// the code point, and that is then checked. Empty text is valid.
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
        // The last byte of the sequence sits at i + extra, so that index must be inside the text.
        // A lone E2 82 at the end has extra 2 and size 2, and fails here before the loop reads
        // past the end.
        if (i + extra >= text.size())
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            // E2 82 AC goes from 0x2 to 0x82 to 0x20AC, six bits a step.
            code = (code << 6) | (cc & 0x3F);
        }
        // Indexed by extra: the smallest code that needs that many following bytes. It refuses
        // overlong forms, such as C0 80, which gathers to 0 where at least 0x80 is due. Surrogates
        // and codes above 0x10FFFF are refused with it.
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
    // Four characters for each group of three bytes, a started group included: 4 bytes give (4 +
    // 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts matter: a char of 0x80 or more may be negative, and its sign bits would spill
        // over the other bytes of the group.
        const std::uint32_t n = (static_cast<unsigned char>(bytes[i]) << 16) |
                                (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                                static_cast<unsigned char>(bytes[i + 2]);
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += kBase64[(n >> 6) & 63];
        out += kBase64[n & 63];
    }
    // One byte left gives two characters and "==", two give three characters and "=". A lone 0xFF
    // becomes 0xFF0000, whose top sextets are 63 and 48, so "/w==".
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

// Gives nullopt for a length that is not a multiple of four, a character outside the alphabet or
// misplaced padding. Empty text is no fault: it decodes to an empty string.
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
            // Padding counts only in the last two places of the last group. An '=' elsewhere goes
            // on to the alphabet search, which does not hold it, and a character after padding is
            // refused by the pad check.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                v = 0;
                ++pad;
            } else {
                if (pad)
                    return std::nullopt;
                // strchr also finds the terminator, so a NUL character would come back as value 64
                // without the test for it below.
                const char* p = std::strchr(kBase64, c);
                if (!p || c == '\0')
                    return std::nullopt;
                v = static_cast<int>(p - kBase64);
            }
            n = (n << 6) | static_cast<std::uint32_t>(v);
        }
        out += static_cast<char>((n >> 16) & 0xFF);
        // Each '=' takes one byte off the group: "/w==" has pad 2 and yields only 0xFF.
        if (pad < 2)
            out += static_cast<char>((n >> 8) & 0xFF);
        if (pad < 1)
            out += static_cast<char>(n & 0xFF);
    }
    return out;
}

// Writes exactly one of the two names, so the name itself tells GetText whether to undo Base64.
void PutText(Json& object, const char* plainName, const char* base64Name, const std::string& text) {
    if (ValidUtf8(text))
        object[plainName] = text;
    else
        object[base64Name] = ToBase64(text);
}

// A text field as written by PutText: the text, or why it cannot be read.
struct TextField {
    // Empty while present is set means the field exists but is of the wrong kind or holds bad
    // Base64.
    std::optional<std::string> text;
    bool present = false;
    bool wrongKind = false;
};

// The plain name wins when both are there, even if its value is of the wrong kind. With neither,
// the result has present false.
TextField GetText(const Json& object, const char* plainName, const char* base64Name) {
    if (auto it = object.find(plainName); it != object.end()) {
        if (!it->is_string())
            return {std::nullopt, true, true};
        return {it->get<std::string>(), true, false};
    }
    if (auto it = object.find(base64Name); it != object.end()) {
        if (!it->is_string())
            return {std::nullopt, true, true};
        return {FromBase64(it->get_ref<const std::string&>()), true, false};
    }
    return {};
}

// What a JSON value is, in the words a support reader of the log understands.
const char* KindOf(const Json& value) {
    switch (value.type()) {
    case Json::value_t::string:
        return "text";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "a whole number";
    case Json::value_t::number_float:
        return "a fractional number";
    case Json::value_t::boolean:
        return "true or false";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::object:
        return "a group of fields";
    default:
        return "null";
    }
}

// A member that must be text; a member of another kind reads as absent, never as an exception.
std::string TextMember(const Json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The texts Encode writes for non-finite floats; another text in a float entry gets that entry
// dropped.
bool IsFloatText(const Json& value) {
    return value.is_string() && (value == "NaN" || value == "Infinity" || value == "-Infinity");
}

// Needs a number or a text that IsFloatText accepts: whatever is left at the last line becomes
// minus infinity.
float FloatOf(const Json& value) {
    if (value.is_number())
        return static_cast<float>(value.get<double>());
    if (value == "NaN")
        return std::numeric_limits<float>::quiet_NaN();
    return (value == "Infinity" ? 1.0f : -1.0f) * std::numeric_limits<float>::infinity();
}

// Faults of the text as a whole, found before JSON is asked, so the reason reads as what happened to it.
std::optional<std::string> WholeTextFault(std::string_view text) {
    // Must come first: an empty text would otherwise pass for blank space, since the last search
    // finds nothing in it either.
    if (text.empty())
        return "is empty";
    if (text.find('\0') != std::string_view::npos) {
        // A crash can leave a file its size but zeroed; JSON escapes a NUL, so a written file never has one.
        if (text.find_first_not_of('\0') == std::string_view::npos)
            return "holds only NUL bytes (its content never reached the disk)";
        return "holds NUL bytes, which a preference file never has (the first at byte " +
               std::to_string(text.find('\0') + 1) + ")";
    }
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return "holds only blank space";
    return std::nullopt;
}

} // namespace

std::string PreferenceFormat::KeyForLog(std::string_view key) {
    bool printable = ValidUtf8(key);
    // The cast keeps bytes of 0x80 and up, as in accented letters, from comparing as negative and
    // so below 0x20. Control characters count as unprintable, so a line break in a key cannot
    // split a log line.
    for (char c : key)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            printable = false;
    if (printable)
        return "\"" + std::string(key) + "\"";
    return "(a key of " + std::to_string(key.size()) + " bytes that is not printable)";
}

std::string PreferenceFormat::Encode(const PreferenceEntries& entries) {
    Json list = Json::array();
    for (const auto& [key, value] : entries) {
        Json entry = Json::object();
        PutText(entry, "key", "key64", key);
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            entry["type"] = "int";
            entry["value"] = *i;
        } else if (const auto* f = std::get_if<float>(&value)) {
            entry["type"] = "float";
            // JSON has no NaN or infinity; the library would write null, and Decode would then
            // drop the entry. Finite floats widen to double without loss, so FloatOf gets the same
            // float back.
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

Result<PreferenceFormat::Decoded> PreferenceFormat::Decode(std::string_view text) {
    using R = Result<Decoded>;
    if (auto fault = WholeTextFault(text))
        return R::Fail(*fault);
    Json root;
    // Only the parse needs a catch: the reads after it test a value's kind before taking it.
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // The exception's own text quotes the file's content, which may be personal: only the position goes.
        if (e.byte > text.size())
            return R::Fail("ends too early: it was cut off after " + std::to_string(text.size()) + " bytes");
        return R::Fail("holds unreadable content (from byte " + std::to_string(e.byte) + ")");
    }
    // The object check lets the fields below be looked up by name. Format is tested before
    // version, so foreign JSON is called no preference file rather than one of an unknown version.
    if (!root.is_object() || TextMember(root, "format") != "tovaro-prefs")
        return R::Fail("is not a preference file (it has no \"format\": \"tovaro-prefs\")");
    if (!root.contains("version") || !root["version"].is_number_integer() || root["version"].get<int>() != 1)
        return R::Fail("is in a format version this game does not know");
    const auto list = root.find("entries");
    if (list == root.end() || !list->is_array())
        return R::Fail("has no list of entries");

    Decoded decoded;
    size_t index = 0;
    for (const auto& entry : *list) {
        // Counted from 0 and raised before any continue, so a dropped entry still takes its place
        // and later indexes match the file's list.
        const size_t at = index++;
        std::string where = "entry " + std::to_string(at);
        if (!entry.is_object())
            return R::Fail("is damaged: " + where + " is not an entry");
        // The key is read first because every later reason, and every dropped record, names it.
        const auto key = GetText(entry, "key", "key64");
        if (!key.text)
            return R::Fail("is damaged: " + where + " has no readable key");
        where += " (" + KeyForLog(*key.text) + ")";
        // Only records the entry; the caller has to continue the loop itself, or the value would
        // still be read.
        auto drop = [&](const char* holds, const char* belongs) {
            decoded.dropped.push_back({at, *key.text, where + " holds " + holds + " where " + belongs});
        };
        const auto type = TextMember(entry, "type");
        const auto value = entry.find("value");
        if (type == "int") {
            if (value == entry.end())
                return R::Fail("is damaged: " + where + " has no value");
            // The kind comes from how the number is written: 1.0 is a fractional number to the
            // parser and is dropped here, though its value is whole.
            if (!value->is_number_integer()) {
                drop(KindOf(*value), "a whole number belongs");
                continue;
            }
            // The parser keeps large positive numbers as unsigned, and 18446744073709551615 would
            // turn into -1 as a signed value and pass the range test. Held at the signed maximum,
            // it fails that test as it should.
            const auto n = value->is_number_unsigned() && value->get<std::uint64_t>() > INT64_MAX
                               ? std::numeric_limits<std::int64_t>::max()
                               : value->get<std::int64_t>();
            if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
                return R::Fail("is damaged: " + where + " holds a whole number beyond the 32-bit range");
            // Assigning by key means that of two entries with the same key the later one wins,
            // here and for the other types.
            decoded.entries[*key.text] = static_cast<std::int32_t>(n);
        } else if (type == "float") {
            if (value == entry.end())
                return R::Fail("is damaged: " + where + " has no value");
            // A whole number is accepted too, so 3 reads as 3.0f.
            if (!value->is_number() && !IsFloatText(*value)) {
                drop(KindOf(*value), "a number belongs");
                continue;
            }
            decoded.entries[*key.text] = FloatOf(*value);
        } else if (type == "string") {
            const auto text = GetText(entry, "value", "value64");
            if (!text.present)
                return R::Fail("is damaged: " + where + " has no value");
            if (text.wrongKind) {
                // Looks in the same order as GetText, so the kind named is that of the member it
                // refused.
                const auto& held = entry.contains("value") ? entry.at("value") : entry.at("value64");
                drop(KindOf(held), "text belongs");
                continue;
            }
            if (!text.text)
                return R::Fail("is damaged: " + where + " has damaged Base64 text");
            decoded.entries[*key.text] = *text.text;
        } else {
            // An entry whose type is missing or is not text matches none of the names and ends
            // here too.
            return R::Fail("is damaged: " + where + " has an unknown type");
        }
    }
    return decoded;
}

} // namespace Engine
