// `tovaro ctl prefs dump|get|set`: a player's preference store as support staff read and fix it. Obfuscated
// entries show their real key and value only with --reveal.
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/core/ApplicationPaths.h"
#include "src/core/BuildSettings.h"
#include "src/core/Crypt.h"
#include "src/core/PrefsExtensions.h"
#include "src/core/ValueCipher.h"
#include "src/core/crypto/CryptoError.h"
#include "tools/ctl/CommandRegistry.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Entries = std::map<std::string, Engine::PreferenceStore::Value, std::less<>>;

// Reads and edits a preference store, including entries whose key and text value are enciphered.
// Dump, Get and Set each load the build settings first, because the ciphers take their keys from
// there, and then find the store file. Dump and Get parse the file directly and never write it.
// Set makes the same read as a check, then opens the file through PlayerPrefs, changes one entry
// and saves by closing. Fail ends a command from any depth with a message and exit code 1.
struct Options {
    std::string file;
    std::string settings;
    std::string key;
    std::string value;
    bool reveal = false;
    bool json = false;
    bool encrypted = false;
    bool asInt = false;
    bool asFloat = false;
};

// Because it is marked as never returning, callers can use a result right after the check that
// calls it, without an else branch.
[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "tovaro ctl: " << message << '\n';
    throw CLI::RuntimeError(1);
}

void LoadSettings(const std::string& path) {
    // Without --settings nothing is installed here, and the ciphers work with whatever
    // BuildSettings provides by itself.
    if (path.empty())
        return;
    auto settings = Tovaro::BuildSettings::LoadFile(path);
    if (!settings)
        Fail(settings.ErrorText());
    Tovaro::BuildSettings::Set(*settings);
}

fs::path StoreFile(const Options& o) {
    return o.file.empty() ? Tovaro::ApplicationPaths::PreferencesFile() : fs::path(o.file);
}

// Reads without touching the file: the app's own open would move a damaged file aside.
Entries ReadEntries(const fs::path& path, bool missingIsEmpty) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Only a file that does not exist counts as empty, and only when the caller allows it. A
        // file that exists but cannot be opened fails in either case.
        if (missingIsEmpty && !fs::exists(path))
            return {};
        Fail(path.string() + ": cannot read the preference store");
    }
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = Engine::PreferenceStore::Parse(text.str());
    if (!parsed)
        Fail(path.string() + ": not a preference store: " + parsed.ErrorText());
    return *parsed;
}

const char* TypeName(const Engine::PreferenceStore::Value& v) {
    return std::holds_alternative<std::int32_t>(v) ? "int"
           : std::holds_alternative<float>(v)      ? "float"
                                                   : "string";
}

nlohmann::json ValueJson(const Engine::PreferenceStore::Value& v) {
    if (auto* i = std::get_if<std::int32_t>(&v))
        return *i;
    // A float is returned as the text made by FloatText, so in JSON output it is a string, while
    // an integer stays a number.
    if (auto* f = std::get_if<float>(&v))
        return Tovaro::PrefsExtensions::FloatText(*f);
    return std::get<std::string>(v);
}

// The real key when the store key is a name-cipher text of a printable key.
std::optional<std::string> RealKey(const std::string& storeKey) {
    // Store keys may be any text, so deciphering a plain one is an expected failure: no result, an
    // empty result or a CryptoError all mean that the key is an ordinary one.
    try {
        auto key = Tovaro::Crypt::Decrypt(storeKey);
        if (!key || key->empty())
            return std::nullopt;
        for (char c : *key)
            if (c < 0x20 || c == 0x7F)
                return std::nullopt;
        // Only a key that maps back to exactly this store key is one of ours.
        if (Tovaro::Crypt::Encrypt(*key) != storeKey)
            return std::nullopt;
        return key;
    } catch (const Tovaro::CryptoError&) {
        return std::nullopt;
    }
}

// The redemption forms the game keeps for next time: names, e-mails, Pix keys, phones and addresses.
bool HoldsPersonalData(const std::string& key) {
    // Compares only the start of the key, so a key with something after the prefix counts as well:
    // "DataPix_1" is matched, "MyDataPix" is not.
    for (const char* prefix :
         {"DataPix", "DataPaypalNational", "DataPaypalInternational", "PixIndicationData"})
        if (key.starts_with(prefix))
            return true;
    return false;
}

void Dump(const Options& o) {
    LoadSettings(o.settings);
    const auto path = StoreFile(o);
    // A missing file is an error here, unlike in Set, since there would be nothing to list.
    auto entries = ReadEntries(path, false);
    auto rows = nlohmann::json::array();
    for (const auto& [key, value] : entries) {
        nlohmann::json row{{"key", key}, {"type", TypeName(value)}, {"value", ValueJson(value)}};
        if (auto* text = std::get_if<std::string>(&value)) {
            if (auto real = RealKey(key)) {
                row["obfuscated"] = true;
                if (o.reveal) {
                    row["key"] = *real;
                    row["storeKey"] = key;
                    try {
                        // An empty text is shown as empty, without being passed to the cipher.
                        row["value"] = text->empty() ? "" : Tovaro::ValueCipher::Decrypt(*text);
                    } catch (const Tovaro::CryptoError& e) {
                        // A value that cannot be deciphered does not stop the listing: the row
                        // gets null and the reason, and the remaining entries follow.
                        row["value"] = nullptr;
                        row["error"] = e.what();
                    }
                } else {
                    row["value"] = "(obfuscated)";
                }
            }
        }
        if (!o.reveal && HoldsPersonalData(row["key"].get<std::string>()))
            row["value"] = "(personal data: --reveal shows it)";
        rows.push_back(row);
    }
    if (o.json) {
        // Stored text may not be valid UTF-8, on which dump would throw by default; the replace
        // handler substitutes the bad bytes instead.
        std::cout << nlohmann::json{{"file", path.string()}, {"entries", rows}}.dump(
                         2, ' ', false, nlohmann::json::error_handler_t::replace)
                  << '\n';
        return;
    }
    for (const auto& row : rows) {
        // Text is printed without JSON quotes; numbers, and the null of a failed entry, go through
        // dump.
        std::string value = row["value"].is_string() ? row["value"].get<std::string>() : row["value"].dump();
        std::cout << row["key"].get<std::string>() << " (" << row["type"].get<std::string>()
                  << (row.contains("obfuscated") ? ", obfuscated" : "") << ") = " << value;
        if (row.contains("error"))
            std::cout << "  [cannot decipher: " << row["error"].get<std::string>() << "]";
        std::cout << '\n';
    }
}

void Get(const Options& o) {
    LoadSettings(o.settings);
    const auto path = StoreFile(o);
    auto entries = ReadEntries(path, false);
    // Entries are found by enciphering the wanted key again, which works because the name cipher
    // gives the same text for the same key. RealKey relies on this too.
    const std::string storeKey = o.encrypted ? Tovaro::Crypt::Encrypt(o.key) : o.key;
    auto it = entries.find(storeKey);
    if (it == entries.end())
        Fail("no entry " + o.key + (o.encrypted ? " (store key " + storeKey + ")" : "") + " in " +
             path.string());
    nlohmann::json value = ValueJson(it->second);
    if (o.encrypted) {
        auto* text = std::get_if<std::string>(&it->second);
        if (!text)
            Fail("the entry " + o.key + " is not a text entry, so it is not obfuscated");
        try {
            // An empty entry is printed as empty, as in Dump. Here a cipher failure ends the
            // command, since there is only this one entry to show.
            value = text->empty() ? "" : Tovaro::ValueCipher::Decrypt(*text);
        } catch (const Tovaro::CryptoError& e) {
            Fail("the entry " + o.key + " cannot be deciphered: " + e.what());
        }
    }
    if (o.json)
        std::cout << nlohmann::json{{"key", o.key}, {"type", TypeName(it->second)}, {"value", value}}.dump(
                         -1, ' ', false, nlohmann::json::error_handler_t::replace)
                  << '\n';
    else
        std::cout << (value.is_string() ? value.get<std::string>() : value.dump()) << '\n';
}

void Set(const Options& o) {
    LoadSettings(o.settings);
    if (o.encrypted && (o.asInt || o.asFloat))
        Fail("--encrypted stores text; write the number as text under KEY_IntEncrypty or KEY_FloatEncrypty");
    const auto path = StoreFile(o);
    ReadEntries(path, true); // refuse to overwrite a store that cannot be read
    std::error_code error;
    // A bare file name such as "prefs.json" has no parent folder to create.
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), error);
    // Must come after the check above and before the setters, which act on the store opened here.
    Engine::PlayerPrefs::Open(path);
    if (o.encrypted) {
        Tovaro::PrefsExtensions::SetStringEncrypty(o.key, o.value);
    } else if (o.asInt) {
        auto number = Tovaro::PrefsExtensions::ParseInt(o.value);
        // Text that is not a number ends the command before the entry is changed.
        if (!number)
            Fail("'" + o.value + "' is not a 32-bit integer");
        Engine::PlayerPrefs::SetInt(o.key, *number);
    } else if (o.asFloat) {
        auto number = Tovaro::PrefsExtensions::ParseFloat(o.value);
        if (!number)
            Fail("'" + o.value + "' is not a number");
        Engine::PlayerPrefs::SetFloat(o.key, *number);
    } else {
        Engine::PlayerPrefs::SetString(o.key, o.value);
    }
    // Close reports whether the store was saved, so its result decides whether the command
    // succeeded.
    auto saved = Engine::PlayerPrefs::Close();
    if (!saved)
        Fail(path.string() + ": " + saved.ErrorText());
    // A successful write prints nothing unless JSON was asked for.
    if (o.json)
        std::cout << nlohmann::json{{"file", path.string()}, {"key", o.key}, {"saved", true}}.dump(
                         -1, ' ', false, nlohmann::json::error_handler_t::replace)
                  << '\n';
}

// The three commands share these options, but each binds them to its own Options object, so o must
// live until the command's callback has run.
void CommonOptions(CLI::App* command, Options& o) {
    command->add_option("--file", o.file, "Preference store file (default: the app's PlayerPrefs.json)");
    command->add_option("--settings", o.settings,
                        "Build settings file with the keys (default: data/BuildSettings.json)");
    command->add_flag("--json", o.json, "Print JSON");
}

const Ctl::RegisterCommandGroup registration([](CLI::App& root) {
    auto* prefs = root.add_subcommand("prefs", "Read and change a preference store");
    prefs->require_subcommand(1);

    // Each command gets its own object, kept alive by its callback; the fields that a command does
    // not offer simply keep their defaults.
    auto dump = std::make_shared<Options>();
    auto* dumpCommand =
        prefs->add_subcommand("dump", "List every entry; obfuscated ones stay hidden without --reveal");
    CommonOptions(dumpCommand, *dump);
    dumpCommand->add_flag("--reveal", dump->reveal,
                          "Show the real key and deciphered value of obfuscated entries");
    dumpCommand->callback([dump] { Dump(*dump); });

    auto get = std::make_shared<Options>();
    auto* getCommand = prefs->add_subcommand("get", "Print one entry");
    getCommand
        ->add_option("KEY", get->key,
                     "The key (with --encrypted, the key before the name cipher, "
                     "for example ZarlePoints_IntEncrypty)")
        ->required();
    getCommand->add_flag("--encrypted", get->encrypted, "Read the obfuscated entry of KEY and decipher it");
    CommonOptions(getCommand, *get);
    getCommand->callback([get] { Get(*get); });

    auto set = std::make_shared<Options>();
    auto* setCommand = prefs->add_subcommand("set", "Write one entry and save the store");
    setCommand->add_option("KEY", set->key, "The key")->required();
    setCommand->add_option("VALUE", set->value, "The value")->required();
    setCommand->add_flag("--encrypted", set->encrypted, "Write VALUE as the obfuscated text entry of KEY");
    setCommand->add_flag("--int", set->asInt, "Write an integer entry");
    setCommand->add_flag("--float", set->asFloat, "Write a float entry");
    CommonOptions(setCommand, *set);
    setCommand->callback([set] { Set(*set); });
});

} // namespace
