// `tovaro ctl crypt`: the name cipher of preference keys and the value cipher of obfuscated entries, for
// support staff who read a player's store and for checks against other implementations.
#include "src/core/BuildSettings.h"
#include "src/core/Crypt.h"
#include "src/core/ValueCipher.h"
#include "src/core/crypto/CryptoError.h"
#include "tools/ctl/CommandRegistry.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the two ciphers from the command line, in both directions. Command builds each subcommand
// around its own Options, and the callback then goes through TakeInput, LoadSettings, the cipher
// and Print, in that order: the settings file carries the keys, so it must be in place before the
// cipher is called. Errors go to stderr and end the run with exit code 1, which leaves stdout to
// the result.
struct Options {
    std::string input;
    std::string settings;
    bool json = false;
    // Set by Command and owned by the CLI11 parser, as is the option below; TakeInput asks them
    // what was really typed.
    CLI::App* command = nullptr;
    CLI::Option* argument = nullptr;
};

// Declared ahead of its definition because TakeInput calls it.
[[noreturn]] void Fail(const std::string& message);

// Texts may start with "-" ("-abc"): such a text arrives as an extra argument instead of the positional.
void TakeInput(Options& o) {
    // The "--" separator is not a text, so it is dropped before counting.
    std::vector<std::string> extras;
    for (const auto& extra : o.command->remaining())
        if (extra != "--")
            extras.push_back(extra);
    // "-abc" alone leaves the positional at 0 with one extra, which becomes the input. No text, or
    // two extras, is an error, and so is any extra beside a filled positional. Asking count()
    // rather than testing for an empty string tells an omitted text from an empty one.
    if (o.argument->count() == 0 && extras.size() == 1)
        o.input = extras[0];
    else if (o.argument->count() == 0)
        Fail(std::string(o.command->get_name()) + ": expected one text argument");
    else if (!extras.empty())
        Fail(std::string(o.command->get_name()) + ": unexpected argument '" + extras[0] + "'");
}

void LoadSettings(const std::string& path) {
    if (path.empty())
        return; // the shipped data/BuildSettings.json, read on first use
    // The loaded settings replace the process-wide ones, so later cipher calls use them. A file
    // that fails to load stops the command before any cipher runs.
    auto settings = Tovaro::BuildSettings::LoadFile(path);
    if (!settings) {
        std::cerr << "tovaro ctl: " << settings.ErrorText() << '\n';
        throw CLI::RuntimeError(1);
    }
    Tovaro::BuildSettings::Set(*settings);
}

void Print(const Options& o, const char* outputName, const std::string& output) {
    // Decrypted bytes need not be UTF-8, and dump would throw on them by default; the replace
    // handler puts U+FFFD in their place. The bare form writes the bytes unchanged, so use that
    // one when exact bytes matter.
    if (o.json)
        std::cout << nlohmann::json{{"input", o.input}, {outputName, output}}.dump(
                         -1, ' ', false, nlohmann::json::error_handler_t::replace)
                  << '\n';
    else
        std::cout << output << '\n';
}

// CLI::RuntimeError is no CryptoError, so a Fail inside a callback's try block passes its catch
// and isn't reported twice.
[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "tovaro ctl: " << message << '\n';
    throw CLI::RuntimeError(1);
}

// Returns the subcommand so that the caller can chain its callback. The options are bound to
// fields of `o`, which stays alive because that callback captures the pointer too.
CLI::App* Command(CLI::App& group, const char* name, const char* help, const char* argument,
                  const char* argumentHelp, std::shared_ptr<Options> o) {
    auto* command = group.add_subcommand(name, help);
    // Without this the parser itself would reject "-abc" as an unknown option before TakeInput
    // could pick it up.
    command->allow_extras();
    o->command = command;
    // Only the help text says "required". Marking the option so would make the parser refuse a
    // text that arrives as an extra; TakeInput enforces it instead.
    o->argument = command->add_option(argument, o->input, std::string(argumentHelp) + " (required)");
    command->add_flag("--json", o->json,
                      "Print {\"input\": ..., \"output\": ...} instead of the bare result");
    command->add_option("--settings", o->settings,
                        "Build settings file with the keys (default: data/BuildSettings.json)");
    return command;
}

const Ctl::RegisterCommandGroup registration([](CLI::App& root) {
    auto* crypt = root.add_subcommand("crypt", "Name and value ciphers of the obfuscated preference entries");
    crypt->require_subcommand(1);

    // Each subcommand needs its own Options: with a shared one, the last Command call would
    // overwrite `command` and `argument` for the others.
    auto name = std::make_shared<Options>();
    Command(*crypt, "name", "Print the store key of a preference key (DES-CBC, Base64)", "text",
            "The preference key", name)
        ->callback([name] {
            TakeInput(*name);
            LoadSettings(name->settings);
            try {
                Print(*name, "output", Tovaro::Crypt::Encrypt(name->input));
            } catch (const Tovaro::CryptoError& e) {
                Fail(e.what());
            }
        });

    auto nameBack = std::make_shared<Options>();
    Command(*crypt, "name-decrypt", "Print the preference key behind a store key", "b64",
            "The store key (Base64)", nameBack)
        ->callback([nameBack] {
            TakeInput(*nameBack);
            LoadSettings(nameBack->settings);
            try {
                auto text = Tovaro::Crypt::Decrypt(nameBack->input);
                // Text that isn't Base64 comes back as an empty optional, while cipher failures
                // arrive as CryptoError; both end in Fail.
                if (!text)
                    Fail("'" + nameBack->input + "' is not valid Base64");
                Print(*nameBack, "output", *text);
            } catch (const Tovaro::CryptoError& e) {
                Fail(e.what());
            }
        });

    auto value = std::make_shared<Options>();
    Command(*crypt, "value-encrypt", "Print the stored text of a value (fresh salt and vector each time)",
            "text", "The value text", value)
        ->callback([value] {
            TakeInput(*value);
            LoadSettings(value->settings);
            try {
                // With a fresh salt and vector, two runs on one text print different results. To
                // check against another implementation, decrypt its output instead of comparing
                // the encrypted texts.
                Print(*value, "output", Tovaro::ValueCipher::Encrypt(value->input));
            } catch (const Tovaro::CryptoError& e) {
                Fail(e.what());
            }
        });

    auto valueBack = std::make_shared<Options>();
    Command(*crypt, "value-decrypt", "Print the value behind a stored text", "b64",
            "The stored text (Base64)", valueBack)
        ->callback([valueBack] {
            TakeInput(*valueBack);
            LoadSettings(valueBack->settings);
            try {
                Print(*valueBack, "output", Tovaro::ValueCipher::Decrypt(valueBack->input));
            } catch (const Tovaro::CryptoError& e) {
                Fail(e.what());
            }
        });
});

} // namespace
