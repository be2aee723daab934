// `tovaro ctl record dump|write`: play-record files (.dat, the .NET binary object format) to JSON and back;
// `tovaro ctl server records|reports|analytics`: the server's recording switches, uploaded records,
// video-boost reports and analytics events.
#include "tools/ctl/RecordCommands.h"
#include "engine/os/AtomicFile.h"
#include "engine/record/JsonRecord.h"
#include "engine/record/NrbfRecord.h"
#include "server/clock/Clock.h"
#include "server/record/AnalyticsEvents.h"
#include "server/record/RecordObjects.h"
#include "server/record/RecordSwitches.h"
#include "server/record/VideoReports.h"
#include "server/store/Store.h"
#include "src/core/BinaryManager.h"
#include "src/core/BuildSettings.h"
#include "src/record/DataEvents.h"
#include "tools/ctl/CommandRegistry.h"
#include "tools/ctl/ServerCtl.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <tuple>

namespace {

// Arguments of record dump and record write. Each command gets an instance of its own, so a field
// that one of them does not offer stays at its default.
struct Options {
    std::string input;
    std::string output;
    std::string settings;
    std::string library;
    bool json = false;
};

// The exception carries 1 as the exit code. Because control does not come back, callers can
// dereference a result straight after the check that calls Fail.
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
        // Equality after the round trip shows that the double is a widened float. 0.1f widens to
        // 0.10000000149011612, which survives the trip and is shortened; the double 0.1 does not
        // survive it and keeps its value.
        if (static_cast<double>(narrow) == wide) {
            char buffer[32];
            // to_chars without a format writes the fewest digits that read back as the same float,
            // here "0.1". Parsing those digits as a double gives a number that the JSON writer
            // prints as 0.1. The shortest form of a float fits well within 32 chars.
            auto end = std::to_chars(buffer, buffer + sizeof buffer, narrow).ptr;
            double shortest = 0;
            std::from_chars(buffer, end, shortest);
            json = shortest;
        }
    } else if (json.is_structured()) {
        // Iterating an object yields its values, so one loop serves objects and arrays alike and
        // changes them in place.
        for (auto& item : json)
            ShortFloats(item);
    }
}

// The touches of a record's bytes, read by the hardened reader; the failure names the source.
nlohmann::ordered_json DecodeRecord(std::span<const std::uint8_t> bytes, const std::string& source) {
    // Dump and records show both come through here, so a file and an upload have their touches
    // decoded alike. The bytes are borrowed for the call, and the returned JSON owns its data.
    auto events = Engine::NrbfDecode<DataEvents>(bytes);
    if (!events)
        Fail(source + ": " + events.ErrorText());
    auto json = Engine::ToJson(*events);
    ShortFloats(json);
    return json;
}

void Dump(const Options& o) {
    auto bytes = Engine::AtomicFile::Read(o.input, Tovaro::BinaryFormatter::kMaxFileBytes);
    if (!bytes)
        Fail(bytes.ErrorText());
    std::cout << DecodeRecord(*bytes, o.input).dump(2) << '\n';
}

// Reading, parsing and choosing the library name come before the output is touched, so a bad input
// or settings file leaves an existing output as it was.
void Write(const Options& o) {
    auto text = Engine::AtomicFile::Read(o.input, Tovaro::BinaryFormatter::kMaxFileBytes);
    if (!text)
        Fail(text.ErrorText());
    auto events = Engine::FromJsonText<DataEvents>(
        std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
    if (!events)
        Fail(o.input + ": " + events.ErrorText());
    std::string library = o.library;
    // The name is taken from --library first, then from the file given with --settings, then from
    // the current build settings. With --library given, the settings file is not even opened.
    if (library.empty()) {
        if (!o.settings.empty()) {
            auto settings = Tovaro::BuildSettings::LoadFile(o.settings);
            if (!settings)
                Fail(settings.ErrorText());
            // Set has to come before the Instance call below, which would otherwise not see the
            // file just loaded.
            Tovaro::BuildSettings::Set(*settings);
        }
        library = Tovaro::BuildSettings::Instance().nrbfLibraryName;
    }
    auto written = Engine::AtomicFile::Write(o.output, Engine::NrbfEncode(*events, library));
    if (!written)
        Fail(written.ErrorText());
    // Without --json a successful write prints nothing.
    if (o.json)
        std::cout << nlohmann::json{{"file", o.output}, {"touches", events->eventos.size()}}.dump() << '\n';
}

// Nothing calls this by name. Constructing the object hands over the lambda that builds the group,
// so the command exists only if this object is linked into the program.
const Ctl::RegisterCommandGroup registration([](CLI::App& root) {
    auto* record = root.add_subcommand("record", "Play-record files: the touches a device recorded");
    // Exactly one subcommand must follow, so a bare record is a parse error rather than a run that
    // does nothing.
    record->require_subcommand(1);

    // CLI11 fills the fields through references when it parses, after this lambda has returned.
    // The callback's copy of the shared pointer keeps them alive until then.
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

using Ctl::ServerCtlOptions;
using nlohmann::json;

std::string OnOff(bool value) {
    return value ? "on" : "off";
}

// Describes an upload without its bytes, which keeps list short and lets show put the decoded
// touches beside it.
json ObjectJson(const Server::RecordObjects::RecordObject& r) {
    return json{{"device", r.device},
                {"name", r.name},
                {"size", r.size},
                {"uploads", r.uploads},
                {"updated_at", Server::Clock::FormatTime(r.updatedAtMs)}};
}

// The object is returned by value, so callers may pass a store that lives only until the end of
// their statement. A device without an upload ends the command here, and callers need no check of
// their own.
Server::RecordObjects::RecordObject RequireObject(Server::Store& store, const std::string& device) {
    auto object = store.Read([&](Server::SqlConnection& c) { return Server::RecordObjects::Get(c, device); });
    if (!object)
        Fail("no record uploaded for device " + device);
    return *object;
}

// The subcommands share one set of values. They don't overwrite each other's, because
// require_subcommand(1) lets just one of them be chosen in a run; a group that allowed several
// would need separate values.
void AddRecords(CLI::App* server) {
    auto o = std::make_shared<ServerCtlOptions>();
    auto device = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    auto value = std::make_shared<std::string>();
    CLI::App* records =
        server->add_subcommand("records", "which devices record their touches, and their uploads");
    records->require_subcommand(1);

    for (bool on : {true, false}) {
        CLI::App* cmd =
            records->add_subcommand(on ? "enable" : "disable",
                                    on ? "this device records its touches" : "this device stops recording");
        cmd->add_option("DEVICE", *device, "the device identifier")->required();
        Ctl::AddCommon(cmd, *o);
        // on is captured by value, since the loop variable is gone by the time the callback runs.
        // The first round builds enable with true, the second disable with false.
        cmd->callback([o, device, on] {
            Ctl::OpenStore(*o)->Write(
                [&](Server::SqlConnection& c) { Server::RecordSwitches::SetDevice(c, *device, on); });
            Ctl::Print(*o, json{{"device", *device}, {"records", on}},
                       "device " + *device + ": recording " + OnOff(on) + "\n");
        });
    }

    CLI::App* byDefault =
        records->add_subcommand("default", "whether devices without a switch of their own record");
    byDefault->add_option("VALUE", *value, "on or off")->required()->check(CLI::IsMember({"on", "off"}));
    Ctl::AddCommon(byDefault, *o);
    byDefault->callback([o, value] {
        // IsMember has already limited the text to on and off, so whatever is not on is off.
        const bool on = *value == "on";
        Ctl::OpenStore(*o)->Write(
            [&](Server::SqlConnection& c) { Server::RecordSwitches::SetDefault(c, on); });
        Ctl::Print(*o, json{{"default", on}}, "recording by default: " + OnOff(on) + "\n");
    });

    CLI::App* list = records->add_subcommand("list", "the switches and the uploaded records");
    Ctl::AddCommon(list, *o);
    list->callback([o] {
        auto store = Ctl::OpenStore(*o);
        // The default, the switches and the uploads are fetched in a single Read and handed out by
        // value, so the connection is not needed while the output is built.
        auto [byDefault, switches, objects] = store->Read([](Server::SqlConnection& c) {
            return std::tuple{Server::RecordSwitches::Default(c), Server::RecordSwitches::Devices(c),
                              Server::RecordObjects::List(c)};
        });
        // Both arrays are created up front, so they show up as [] when there is nothing to list.
        json j{{"default", byDefault}, {"switches", json::array()}, {"records", json::array()}};
        std::string text = "recording by default: " + OnOff(byDefault) + "\n";
        for (const auto& s : switches) {
            j["switches"].push_back({{"device", s.device}, {"records", s.records}});
            text += "switch " + s.device + " " + OnOff(s.records) + "\n";
        }
        for (const auto& r : objects) {
            j["records"].push_back(ObjectJson(r));
            text += "record " + r.name + " " + std::to_string(r.size) + " bytes, " +
                    std::to_string(r.uploads) + " uploads, last " + Server::Clock::FormatTime(r.updatedAtMs) +
                    "\n";
        }
        Ctl::Print(*o, j, text);
    });

    CLI::App* get = records->add_subcommand("get", "write a device's uploaded record to a file, as it came");
    get->add_option("DEVICE", *device, "the device identifier")->required();
    get->add_option("--out", *out, "the file to write (replaced whole)")->required();
    Ctl::AddCommon(get, *o);
    get->callback([o, device, out] {
        auto object = RequireObject(*Ctl::OpenStore(*o), *device);
        // The bytes go out undecoded, so an upload that show turns down as unreadable can still be
        // fetched with get. The string_view borrows from object, which lives to the end of the
        // callback.
        auto written = Engine::AtomicFile::Write(*out, std::string_view(object.bytes));
        if (!written)
            Fail(written.ErrorText());
        Ctl::Print(*o, json{{"device", *device}, {"file", *out}, {"size", object.size}},
                   std::to_string(object.size) + " bytes written to " + *out + "\n");
    });

    CLI::App* show = records->add_subcommand("show", "a device's uploaded touches, decoded");
    show->add_option("DEVICE", *device, "the device identifier")->required();
    Ctl::AddCommon(show, *o);
    show->callback([o, device] {
        auto object = RequireObject(*Ctl::OpenStore(*o), *device);
        auto bytes =
            std::span(reinterpret_cast<const std::uint8_t*>(object.bytes.data()), object.bytes.size());
        auto touches = DecodeRecord(bytes, "the record of " + *device);
        // The touches arrive as ordered_json. Placing them in a plain json sorts their keys by
        // name, so the key order here can differ from that of record dump.
        if (o->asJson) {
            std::cout << json{{"record", ObjectJson(object)}, {"events", touches}}.dump(2) << '\n';
            return;
        }
        std::cout << object.name << ": " << touches["eventos"].size() << " touches\n";
        // dump() prints the numbers in the short form DecodeRecord left them in, 0.1 for instance.
        // A non-finite value is a text by then and appears with its quotes, as "NaN".
        for (const auto& e : touches["eventos"])
            std::cout << e["state"].get<std::string>() << " (" << e["startPoint"]["x"].dump() << ", "
                      << e["startPoint"]["y"].dump() << ") -> (" << e["endPoint"]["x"].dump() << ", "
                      << e["endPoint"]["y"].dump() << ") at " << e["start_time"].dump() << " s\n";
    });

    Ctl::AddRecordAudit(records);
}

void AddReports(CLI::App* server) {
    auto o = std::make_shared<ServerCtlOptions>();
    auto filter = std::make_shared<Server::VideoReports::Filter>();
    auto device = std::make_shared<std::string>();
    // Minus one stands for no --level. Zero cannot do so here, because NonNegativeNumber accepts
    // it as a level to filter by.
    auto level = std::make_shared<int64_t>(-1);
    CLI::App* reports = server->add_subcommand("reports", "the boosts obtained by video in level attempts");
    reports->require_subcommand(1);
    CLI::App* list = reports->add_subcommand("list", "the latest reports");
    list->add_option("--device", *device, "only this device");
    list->add_option("--level", *level, "only this level")->check(CLI::NonNegativeNumber);
    Ctl::AddCommon(list, *o);
    list->callback([o, device, level] {
        // Options that were not given leave their filter field at its default.
        Server::VideoReports::Filter f;
        if (!device->empty())
            f.device = *device;
        if (*level >= 0)
            f.level = *level;
        auto rows = Ctl::OpenStore(*o)->Read(
            [&](Server::SqlConnection& c) { return Server::VideoReports::List(c, f); });
        json j = json::array();
        std::string text;
        for (const auto& r : rows) {
            json row{{"id", r.id},
                     {"device", r.device},
                     {"level", r.level},
                     {"extra_moves", r.extraMoves},
                     {"extra_time", r.extraTime},
                     {"bomb", r.bomb},
                     {"explode_area", r.explodeArea},
                     {"free_movie", r.freeMovie},
                     {"created_at", Server::Clock::FormatTime(r.createdAtMs)}};
            // An absent seed or score is written as null, so the keys are there in each row. The
            // text line leaves out the seed and the id, and mentions the score only when there is
            // one.
            row["seed"] = r.seed ? json(*r.seed) : json(nullptr);
            row["score"] = r.score ? json(*r.score) : json(nullptr);
            j.push_back(row);
            text += Server::Clock::FormatTime(r.createdAtMs) + " " + r.device + " level " +
                    std::to_string(r.level) + ": extra moves " + std::to_string(r.extraMoves) +
                    ", extra time " + std::to_string(r.extraTime) + ", bomb " + std::to_string(r.bomb) +
                    ", explode area " + std::to_string(r.explodeArea) + ", free move " +
                    std::to_string(r.freeMovie) + (r.score ? ", score " + std::to_string(*r.score) : "") +
                    "\n";
        }
        Ctl::Print(*o, j, text);
    });
}

void AddAnalytics(CLI::App* server) {
    auto o = std::make_shared<ServerCtlOptions>();
    auto name = std::make_shared<std::string>();
    auto since = std::make_shared<std::string>();
    CLI::App* analytics = server->add_subcommand("analytics", "the analytics events the game sent");
    analytics->require_subcommand(1);
    CLI::App* list = analytics->add_subcommand("list", "events in the order they happened");
    list->add_option("--name", *name, "only events of this name");
    list->add_option("--since", *since,
                     "only events from then on: 2026-03-01T12:00:00Z, or milliseconds since 1970");
    Ctl::AddCommon(list, *o);
    list->callback([o, name, since] {
        Server::AnalyticsEvents::Filter f;
        if (!name->empty())
            f.name = *name;
        if (!since->empty()) {
            // An unreadable time leaves sinceMs empty, and an empty bound would look just like a
            // command without --since. Stopping here keeps a typing slip from listing events with
            // no lower bound.
            f.sinceMs = Server::Clock::ParseTime(*since);
            if (!f.sinceMs)
                Fail("--since: '" + *since +
                     "' is neither a UTC time like 2026-03-01T12:00:00Z nor milliseconds");
        }
        auto rows = Ctl::OpenStore(*o)->Read(
            [&](Server::SqlConnection& c) { return Server::AnalyticsEvents::List(c, f); });
        json j = json::array();
        std::string text;
        for (const auto& e : rows) {
            j.push_back({{"name", e.name},
                         {"params", e.params},
                         {"app_instance_id", e.appInstanceId},
                         {"time", Server::Clock::FormatTime(e.timeMs)},
                         {"received_at", Server::Clock::FormatTime(e.receivedAtMs)}});
            // Without an indent, dump() stays on one line, so nested parameters do not break up
            // the listing.
            text += Server::Clock::FormatTime(e.timeMs) + " " + e.name + " " + e.params.dump() + "\n";
        }
        Ctl::Print(*o, j, text);
    });
    CLI::App* funnel = analytics->add_subcommand("funnel", "per level: attempts started, won and failed");
    Ctl::AddCommon(funnel, *o);
    funnel->callback([o] {
        auto rows = Ctl::OpenStore(*o)->Read(
            [](Server::SqlConnection& c) { return Server::AnalyticsEvents::Funnel(c); });
        json j = json::array();
        // The column names are printed even when there are no rows; the JSON is then an empty
        // array.
        std::string text = "level started won failed\n";
        for (const auto& r : rows) {
            j.push_back({{"level", r.level}, {"started", r.started}, {"won", r.won}, {"failed", r.failed}});
            text += std::to_string(r.level) + " " + std::to_string(r.started) + " " + std::to_string(r.won) +
                    " " + std::to_string(r.failed) + "\n";
        }
        Ctl::Print(*o, j, text);
    });
}

} // namespace

// Adds the groups that work on the server's database. The record dump and write commands are not
// among them: they register through the object above and open no store.
void Ctl::AddServerRecordCommands(CLI::App& server) {
    AddRecords(&server);
    AddReports(&server);
    AddAnalytics(&server);
}
