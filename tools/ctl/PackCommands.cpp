// `tovaro ctl pack ...`: build, list and verify content pack files; and `tovaro ctl server packs ...`:
// publish, list, show and remove the server's level packs.
#include "tools/ctl/PackCommands.h"

#include "common/ContentPack.h"
#include "kit/core/LoadingManager.h"
#include "server/packs/LevelPacks.h"
#include "server/packs/PackDigest.h"
#include "server/packs/PackFolder.h"
#include "tools/ctl/CommandRegistry.h"
#include "tools/ctl/ServerCtlOptions.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace Ctl {

namespace {

namespace fs = std::filesystem;
namespace Pack = Common::ContentPack;
using nlohmann::json;

// Builds and inspects pack files on disk, and publishes, lists and withdraws level packs in the
// server's database. Both build and publish get their bytes from PackFolder::Build, but only build
// accepts templates. The file commands register themselves on the root command, while the server
// commands are attached through AddServerPackCommands. The callbacks report failure by throwing
// std::runtime_error. Reading a pack checks the file's size before loading it, so that a file
// above the limit is never taken into memory.
Pack::Pack ReadPackFile(const std::string& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec)
        throw std::runtime_error("cannot read '" + file + "'");
    if (size > Pack::kMaxPackBytes)
        throw std::runtime_error("'" + file + "' is above " + std::to_string(Pack::kMaxPackBytes) + " bytes");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    auto pack = Pack::Pack::Read(bytes.str());
    if (!pack)
        throw std::runtime_error("'" + file + "': " + pack.ErrorText());
    return std::move(*pack);
}

// The game's built-in level pack version, data/VersionSettings.json's levelversion.
int64_t BuiltInLevelVersion() {
    fs::path data = "data";
    if (const char* root = std::getenv("TOVARO_ROOT"))
        data = fs::path(root) / "data";
    std::ifstream in(data / "VersionSettings.json");
    // With exceptions turned off, a missing or malformed file gives a discarded value, which is
    // not an object and so ends in the same error as a missing key.
    const json settings = json::parse(in, nullptr, false);
    // The order matters: contains comes before the index, because indexing a constant JSON object
    // with an absent key is not allowed.
    if (!settings.is_object() || !settings.contains("levelversion") ||
        !settings["levelversion"].is_number_integer())
        throw std::runtime_error("no levelversion in " + (data / "VersionSettings.json").string() +
                                 ": give it with --levelversion");
    return settings["levelversion"].get<int64_t>();
}

// Keeps the removed flag in the output, because the list command shows withdrawn packs as well.
json InfoJson(const Server::LevelPackInfo& p) {
    return json{{"version", p.version}, {"levels", p.levels},        {"size", p.size},
                {"sha256", p.sha256},   {"created_at", p.createdAt}, {"removed", p.removed}};
}

// Ends with a line break so that list can join the lines of several packs without a separator.
std::string InfoLine(const Server::LevelPackInfo& p) {
    return "version " + std::to_string(p.version) + ": " + std::to_string(p.levels.size()) + " levels (" +
           Server::LevelPacks::LevelsText(p.levels) + "), " + std::to_string(p.size) + " bytes, sha256 " +
           p.sha256 + (p.removed ? ", removed" : "") + "\n";
}

void AddPackFileCommands(CLI::App& root) {
    CLI::App* pack = root.add_subcommand("pack", "build, list and verify content pack files");
    pack->require_subcommand(1);

    // These strings are bound by reference and filled during parsing, after this function has
    // returned; the callbacks' copies of the pointers keep them alive.
    auto dir = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    CLI::App* build = pack->add_subcommand(
        "build", "a pack from a folder of Level_<n>.json files and <Name>.template.json templates");
    build->add_option("DIR", *dir, "the folder")->required();
    build->add_option("OUT", *out, std::string("the pack file (") + Pack::kExtension + ")")->required();
    build->callback([dir, out] {
        auto built = Server::PackFolder::Build(*dir, Server::PackFolder::Allow::LevelsAndTemplates);
        // Checked before the output file is opened, because opening truncates it: a folder with
        // faults leaves an existing pack file as it was.
        if (!built)
            throw std::runtime_error("nothing built:\n" + built.ErrorText());
        std::ofstream file(*out, std::ios::binary | std::ios::trunc);
        file.write(built->bytes.data(), static_cast<std::streamsize>(built->bytes.size()));
        // Flushing pushes the buffered bytes out while an error can still be reported. It also
        // catches a file that could not be opened, since the stream has been in a failed state
        // from then on.
        if (!file.flush())
            throw std::runtime_error("cannot write '" + *out + "'");
        std::cout << "built " << *out << ": " << built->levels.size() << " levels, " << built->templates
                  << " templates, " << built->bytes.size() << " bytes, sha256 "
                  << Server::PackDigest::Sha256Hex(built->bytes) << "\n";
    });

    // Shared by list and verify, which is fine because only one subcommand of pack can be given
    // per run.
    auto file = std::make_shared<std::string>();
    CLI::App* list = pack->add_subcommand("list", "the entries of a pack file");
    list->add_option("FILE", *file, "the pack file")->required();
    list->callback([file] {
        const Pack::Pack pack = ReadPackFile(*file);
        for (const auto& [name, slot] : pack.Entries())
            std::cout << Pack::KindName(slot.kind) << "\t" << name << "\t" << slot.size << "\n";
    });

    CLI::App* verify = pack->add_subcommand(
        "verify", "reads a pack file as the game does and checks every level with the level validator");
    verify->add_option("FILE", *file, "the pack file")->required();
    verify->callback([file] {
        const Pack::Pack pack = ReadPackFile(*file);
        // Faults are collected over all entries and thrown together, so that one run names every
        // problem found.
        std::string faults;
        int levels = 0;
        for (const auto& [name, slot] : pack.Entries()) {
            // Entries of other kinds are neither checked nor counted as levels, though they do
            // count in the total number of entries printed at the end.
            if (slot.kind != Pack::EntryKind::Level)
                continue;
            ++levels;
            // The name must yield a level number; otherwise the entry is reported and its content
            // is not examined.
            if (!Pack::LevelNumberOf(name)) {
                faults += name + ": a level entry is named Level_<n>\n";
                continue;
            }
            // Find can be dereferenced directly because the name and kind come from this same
            // pack's entries.
            const auto load = Kit::LoadingManager::LoadFromText(*pack.Find(name, slot.kind), name);
            for (const auto& e : load.errors)
                faults += e.Text() + "\n";
        }
        if (!faults.empty())
            throw std::runtime_error("'" + *file + "' is not sound:\n" + faults);
        std::cout << "ok: " << pack.Entries().size() << " entries, " << levels << " levels, " << pack.Size()
                  << " bytes\n";
    });
}

const RegisterCommandGroup registration{AddPackFileCommands};

} // namespace

void AddServerPackCommands(CLI::App& server) {
    // One options object serves all the server subcommands; AddCommon binds the shared options to
    // it for each of them, and a run uses just one.
    auto o = std::make_shared<ServerCtlOptions>();
    CLI::App* packs = server.add_subcommand("packs", "the level packs the game downloads");
    packs->require_subcommand(1);

    auto dir = std::make_shared<std::string>();
    // -1 stands for "not given", so an explicit 0 is still taken as a version.
    auto builtIn = std::make_shared<int64_t>(-1);
    CLI::App* publish = packs->add_subcommand(
        "publish", "checks every Level_<n>.json of DIR and publishes them as the next \"levels\" pack; one "
                   "fault publishes nothing");
    AddCommon(publish, *o);
    publish->add_option("DIR", *dir, "the folder of level files")->required();
    publish->add_option("--levelversion", *builtIn,
                        "the game's built-in level version (default: data/VersionSettings.json)");
    publish->callback([o, dir, builtIn] {
        auto built = Server::PackFolder::Build(*dir, Server::PackFolder::Allow::LevelsOnly);
        if (!built)
            throw std::runtime_error("nothing published:\n" + built.ErrorText());
        // The settings file is read only when the option is absent, so publishing with
        // --levelversion works without that file.
        const int64_t levelVersion = *builtIn >= 0 ? *builtIn : BuiltInLevelVersion();
        // Opened only after the folder has been built and the level version found, so a fault in
        // either leaves the database untouched.
        auto store = OpenStore(*o);
        // Declared outside because the write callback fills it, and it is printed only after Write
        // has returned.
        Server::LevelPackInfo info;
        store->Write([&](Server::SqlConnection& conn) {
            info = Server::LevelPacks::Publish(conn, built->bytes, built->levels, levelVersion);
        });
        Print(*o, InfoJson(info), "published " + InfoLine(info));
    });

    CLI::App* list = packs->add_subcommand("list", "every pack published, removed ones too");
    AddCommon(list, *o);
    list->callback([o] {
        auto store = OpenStore(*o);
        auto all = store->Read([](Server::SqlConnection& conn) { return Server::LevelPacks::List(conn); });
        json j = json::array();
        std::string text;
        for (const auto& p : all) {
            j.push_back(InfoJson(p));
            text += InfoLine(p);
        }
        // An empty list is a normal result: JSON output is an empty array, and text output says so
        // in words.
        Print(*o, j, all.empty() ? "no level pack published\n" : text);
    });

    CLI::App* current = packs->add_subcommand("current", "the pack the game is offered now");
    AddCommon(current, *o);
    current->callback([o] {
        auto store = OpenStore(*o);
        auto p = store->Read([](Server::SqlConnection& conn) { return Server::LevelPacks::Current(conn); });
        // Having no current pack is not an error here: JSON output is null and the command
        // succeeds.
        Print(*o, p ? InfoJson(*p) : json(nullptr), p ? InfoLine(*p) : "no current level pack\n");
    });

    // The initial 0 never reaches the callback, because the option is required and must be
    // positive.
    auto version = std::make_shared<int64_t>(0);
    CLI::App* remove = packs->add_subcommand("remove", "withdraws a pack; the one before it becomes current");
    AddCommon(remove, *o);
    remove->add_option("VERSION", *version, "the pack's version code")
        ->required()
        ->check(CLI::PositiveNumber);
    remove->callback([o, version] {
        auto store = OpenStore(*o);
        bool removed = false;
        store->Write(
            [&](Server::SqlConnection& conn) { removed = Server::LevelPacks::Remove(conn, *version); });
        // Remove reports through its result whether there was such a pack; the check stands
        // outside the write callback, so the message comes after Write has returned.
        if (!removed)
            throw std::runtime_error("no level pack " + std::to_string(*version) + " to remove");
        // Read after the removal so that the answer names the pack that is offered from now on, or
        // none if no pack is left.
        auto now = store->Read([](Server::SqlConnection& conn) { return Server::LevelPacks::Current(conn); });
        Print(*o, json{{"removed", *version}, {"current", now ? json(now->version) : json(nullptr)}},
              "removed " + std::to_string(*version) +
                  "; current: " + (now ? std::to_string(now->version) : std::string("none")) + "\n");
    });
}

} // namespace Ctl
