/*
 * Turns the files directly inside a folder into the bytes of one content pack. Build sorts the
 * paths, tells templates from levels by file name, reads and checks each file, and gathers entries
 * and faults side by side. The faults are looked at only after the last file, so one run reports
 * them together, and the pack is written only when there are none.
 */
#include "server/packs/PackFolder.h"

#include "kit/core/LoadingManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace Server::PackFolder {

namespace fs = std::filesystem;
namespace Pack = Common::ContentPack;

namespace {

// n of "Level_<n>.json"; leading zeros are read too, so that two files naming one level are caught.
std::optional<int> LevelFileNumber(const std::string& name) {
    constexpr std::string_view prefix = "Level_", suffix = ".json";
    // The size test refuses "Level_.json" (11 characters): all_of holds for an empty text, so
    // std::stoi would be reached and throw.
    if (!name.starts_with(prefix) || !name.ends_with(suffix) || name.size() <= prefix.size() + suffix.size())
        return std::nullopt;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Six digits at most keep the number within int, 999999 being the highest. "Level_007.json"
    // gives 7, "Level_0.json" nothing.
    if (digits.size() > 6 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int n = std::stoi(digits);
    return n > 0 ? std::optional<int>(n) : std::nullopt;
}

// The size is asked first, so that a file above the entry limit is never loaded.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec || size > Pack::kMaxEntryBytes)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The caller must have checked the ending, or the subtraction would wrap: "Bomb.template.json"
// gives "Bomb".
std::string TemplateName(const std::string& file) {
    return file.substr(0, file.size() - std::string_view(".template.json").size());
}

} // namespace

Common::Result<Built> Build(const fs::path& folder, Allow allow) {
    using R = Common::Result<Built>;
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return R::Fail(folder.string() + ": not a folder");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        files.push_back(entry.path());
    // Directory order is unspecified; sorting gives the faults and entries the same order on each
    // run.
    std::sort(files.begin(), files.end());
    if (files.empty())
        return R::Fail(folder.string() + ": the folder holds no level file");

    std::vector<std::string> faults;
    std::map<int, std::string> levelFiles;
    std::vector<Pack::Entry> entries;
    Built built;
    for (const fs::path& path : files) {
        const std::string name = path.filename().string();
        const std::string shown = path.string();
        if (!fs::is_regular_file(path, ec)) {
            faults.push_back(shown + ": not a regular file");
            continue;
        }
        // The ending itself is 14 characters, so a longer name leaves at least one for the
        // template.
        const bool isTemplate = name.ends_with(".template.json") && name.size() > 14;
        // With LevelsOnly a template falls through to the level check and is reported as not a
        // level file.
        if (isTemplate && allow == Allow::LevelsAndTemplates) {
            auto text = ReadFile(path);
            if (!text) {
                faults.push_back(shown + ": cannot be read (or is above " +
                                 std::to_string(Pack::kMaxEntryBytes) + " bytes)");
                continue;
            }
            // A parse failure gives a discarded value instead of throwing, and is_object() then
            // refuses it. contains() must come before doc["type"], since a const object may not be
            // indexed by a missing key.
            const auto doc = nlohmann::json::parse(*text, nullptr, false);
            if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string())
                faults.push_back(shown + ": type: a template is a JSON object with a \"type\" text");
            else if (!Pack::ValidName(TemplateName(name)))
                faults.push_back(shown + ": the template's name is not letters, digits, '_', '-' or '.'");
            else
                entries.push_back({TemplateName(name), Pack::EntryKind::Template, std::move(*text)});
            ++built.templates;
            continue;
        }
        const auto level = LevelFileNumber(name);
        if (!level) {
            faults.push_back(shown + ": not a level file (Level_<n>.json)");
            continue;
        }
        // The number is claimed before the file is read, so a second file for it is caught even if
        // the first proves faulty: Level_7.json is reported against Level_007.json.
        if (auto [it, added] = levelFiles.emplace(*level, name); !added) {
            faults.push_back(shown + ": level " + std::to_string(*level) + " is also given by " + it->second);
            continue;
        }
        auto text = ReadFile(path);
        if (!text) {
            faults.push_back(shown + ": cannot be read (or is above " + std::to_string(Pack::kMaxEntryBytes) +
                             " bytes)");
            continue;
        }
        const Kit::LevelLoad load = Kit::LoadingManager::LoadFromText(*text, shown);
        for (const Kit::LevelError& error : load.errors)
            faults.push_back(error.Text());
        if (load.ok()) {
            entries.push_back({Pack::LevelEntryName(*level), Pack::EntryKind::Level, std::move(*text)});
            built.levels.push_back(*level);
        }
    }
    // Where templates are allowed, a folder of templates alone passes with no levels.
    if (faults.empty() && built.levels.empty() && allow == Allow::LevelsOnly)
        faults.push_back(folder.string() + ": the folder holds no level file");
    if (!faults.empty()) {
        std::string text;
        for (const std::string& fault : faults)
            text += (text.empty() ? "" : "\n") + fault;
        return R::Fail(text);
    }
    auto bytes = Pack::Write(std::move(entries));
    if (!bytes)
        return R::Fail(folder.string() + ": " + bytes.ErrorText());
    built.bytes = std::move(*bytes);
    // The paths were sorted as text, which puts Level_10.json before Level_2.json; this puts the
    // numbers in rising order.
    std::sort(built.levels.begin(), built.levels.end());
    return built;
}

} // namespace Server::PackFolder
