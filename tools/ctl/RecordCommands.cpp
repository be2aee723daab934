// `tovaro ctl record dump|write`: play-record files (.dat, the .NET binary object format) to JSON and back.
#include "engine/os/AtomicFile.h"
#include "engine/record/JsonRecord.h"
#include "engine/record/NrbfRecord.h"
#include "src/core/BinaryManager.h"
#include "src/core/BuildSettings.h"
#include "src/record/DataEvents.h"
#include "tools/ctl/CommandRegistry.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>

namespace {

struct Options {
    std::string input;
    std::string output;
    std::string settings;
    std::string library;
    bool json = false;
};

[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "tovaro ctl: " << message << '\n';
    throw CLI::RuntimeError(1);
}

// Touch records hold 32-bit floats: print each in its shortest form (1.1, not 1.100000023841858), and
// non-finite ones as the texts "NaN", "Infinity", "-Infinity" (JSON has no such numbers; write reads them).
void ShortFloats(nlohmann::ordered_json& json) {
    if (json.is_number_float()) {
        const double wide = json.get<double>();
        if (!std::isfinite(wide)) {
            json = std::isnan(wide) ? "NaN" : wide > 0 ? "Infinity" : "-Infinity";
            return;
        }
        const auto narrow = static_cast<float>(wide);
        if (static_cast<double>(narrow) == wide) {
            char buffer[32];
            auto end = std::to_chars(buffer, buffer + sizeof buffer, narrow).ptr;
            double shortest = 0;
            std::from_chars(buffer, end, shortest);
            json = shortest;
        }
    } else if (json.is_structured()) {
        for (auto& item : json)
            ShortFloats(item);
    }
}

void Dump(const Options& o) {
    auto bytes = Engine::AtomicFile::Read(o.input, Tovaro::BinaryFormatter::kMaxFileBytes);
    if (!bytes)
        Fail(bytes.ErrorText());
    auto events = Engine::NrbfDecode<DataEvents>(*bytes);
    if (!events)
        Fail(o.input + ": " + events.ErrorText());
    auto json = Engine::ToJson(*events);
    ShortFloats(json);
    std::cout << json.dump(2) << '\n';
}

void Write(const Options& o) {
    auto text = Engine::AtomicFile::Read(o.input, Tovaro::BinaryFormatter::kMaxFileBytes);
    if (!text)
        Fail(text.ErrorText());
    auto events = Engine::FromJsonText<DataEvents>(
        std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
    if (!events)
        Fail(o.input + ": " + events.ErrorText());
    std::string library = o.library;
    if (library.empty()) {
        if (!o.settings.empty()) {
            auto settings = Tovaro::BuildSettings::LoadFile(o.settings);
            if (!settings)
                Fail(settings.ErrorText());
            Tovaro::BuildSettings::Set(*settings);
        }
        library = Tovaro::BuildSettings::Instance().nrbfLibraryName;
    }
    auto written = Engine::AtomicFile::Write(o.output, Engine::NrbfEncode(*events, library));
    if (!written)
        Fail(written.ErrorText());
    if (o.json)
        std::cout << nlohmann::json{{"file", o.output}, {"touches", events->eventos.size()}}.dump() << '\n';
}

const Ctl::RegisterCommandGroup registration([](CLI::App& root) {
    auto* record = root.add_subcommand("record", "Play-record files: the touches a device recorded");
    record->require_subcommand(1);

    auto dump = std::make_shared<Options>();
    auto* dumpCommand =
        record->add_subcommand("dump", "Print a record file as JSON (any library name is accepted)");
    dumpCommand->add_option("file", dump->input, "The .dat file")->required();
    dumpCommand->add_flag("--json", dump->json, "Print JSON (the only output form)");
    dumpCommand->callback([dump] { Dump(*dump); });

    auto write = std::make_shared<Options>();
    auto* writeCommand =
        record->add_subcommand("write", "Write a record file from JSON ({\"eventos\": [...]})");
    writeCommand->add_option("in", write->input, "The JSON file")->required();
    writeCommand->add_option("out", write->output, "The .dat file to write (replaced whole)")->required();
    writeCommand->add_option(
        "--library", write->library,
        "Library name of the record classes (default: the build setting nrbfLibraryName)");
    writeCommand->add_option("--settings", write->settings,
                             "Build settings file (default: data/BuildSettings.json)");
    writeCommand->add_flag("--json", write->json, "Print a JSON summary");
    writeCommand->callback([write] { Write(*write); });
});

} // namespace
