/*
 * Finds files by name under one data root and reads them as text or JSON. LoadJson builds on
 * LoadText, which builds on Find; Find checks the name, tries the extensions under the root and
 * then checks where the file really lies. Failures come back as an Error with a message that each
 * caller passes on. The root is the only state shared between calls, and a mutex guards it.
 */
#include "engine/resources/Resources.h"

#include "engine/os/Process.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

namespace Engine {

namespace fs = std::filesystem;

namespace {

struct State {
    std::mutex mutex;
    // Empty until the root is set or first asked for.
    std::optional<fs::path> root;
};
State& TheState() {
    static State state;
    return state;
}

// Looks for a "data" folder in dir and then in its parents, at most 12 folders in all.
std::optional<fs::path> DataUp(fs::path dir) {
    std::error_code ec;
    for (int depth = 0; depth < 12 && !dir.empty(); ++depth) {
        if (fs::is_directory(dir / "data", ec))
            return dir / "data";
        const auto parent = dir.parent_path();
        // The top of the file system is its own parent, so the walk ends there.
        if (parent == dir)
            break;
        dir = parent;
    }
    return std::nullopt;
}

fs::path DefaultRoot() {
    if (const char* env = std::getenv("TOVARO_DATA"); env && *env)
        return fs::path(env);
    if (const auto exe = Process::ExecutablePath())
        if (auto found = DataUp(exe->parent_path()))
            return *found;
    std::error_code ec;
    if (auto found = DataUp(fs::current_path(ec)))
        return *found;
    // Nothing was found, so the path is relative to the working folder and need not exist.
    return fs::path("data");
}

// Checks the text of a name without touching the disk; Inside covers what links do later.
Result<void> CheckName(std::string_view name) {
    const std::string quoted = "\"" + std::string(name) + "\"";
    if (name.empty())
        return Error{"Resource name is empty"};
    if (name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return Error{"Resource name " + quoted + " has a backslash or NUL character"};
    if (name.front() == '/')
        return Error{"Resource name " + quoted + " is absolute; names are relative to the data folder"};
    size_t start = 0;
    // Compares whole parts between slashes: "a/../b" is refused at its second part, while "a..b"
    // passes. Without a further slash, end is the name's length, and start then moves past it to
    // end the loop.
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        const auto part = name.substr(start, end - start);
        if (part == "..")
            return Error{"Resource name " + quoted + " leaves the data folder"};
        start = end + 1;
    }
    return {};
}

// A symbolic link inside the data folder must not lead out of it either.
bool Inside(const fs::path& root, const fs::path& file) {
    std::error_code ec;
    // Resolves links in the part of the path that exists; an error counts as outside.
    const auto r = fs::weakly_canonical(root, ec);
    if (ec)
        return false;
    const auto f = fs::weakly_canonical(file, ec);
    if (ec)
        return false;
    auto ri = r.begin();
    auto fi = f.begin();
    // Goes part by part, not by characters, so "/x/data2" is not taken to be inside "/x/data".
    for (; ri != r.end(); ++ri, ++fi) {
        // A root ending in a slash has an empty last part, which matches anything.
        if (ri->empty())
            continue;
        if (fi == f.end() || *ri != *fi)
            return false;
    }
    return true;
}

} // namespace

void Resources::SetRoot(const fs::path& root) {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    if (root.empty())
        s.root.reset();
    else
        s.root = root;
}

fs::path Resources::Root() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    // The search runs once and its result is kept, so later changes to the environment or working
    // folder have no effect until SetRoot gets an empty path.
    if (!s.root)
        s.root = DefaultRoot();
    return *s.root;
}

Result<fs::path> Resources::Find(std::string_view name) {
    if (auto ok = CheckName(name); !ok)
        return Error{ok.ErrorText()};
    const fs::path root = Root();
    std::error_code ec;
    for (const char* extension : {".json", ".txt", ""}) {
        const fs::path candidate = root / (std::string(name) + extension);
        if (fs::is_regular_file(candidate, ec)) {
            // A match that leads outside ends the search with an error; the remaining extensions
            // are not tried.
            if (!Inside(root, candidate))
                return Error{"Resource \"" + std::string(name) + "\" leads outside the data folder"};
            return candidate;
        }
    }
    return Error{"Resource \"" + std::string(name) + "\" not found in \"" + root.string() +
                 "\" (tried .json, .txt and no extension)"};
}

bool Resources::Exists(std::string_view name) {
    // Also false for a refused name or a file that leads outside the root.
    return Find(name).Ok();
}

Result<std::string> Resources::LoadText(std::string_view name) {
    auto file = Find(name);
    if (!file)
        return Error{file.ErrorText()};
    // Binary mode keeps the bytes as they are, line endings included.
    std::ifstream in(*file, std::ios::binary);
    if (!in)
        return Error{"Resource \"" + std::string(name) + "\" (" + file->string() + ") cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        return Error{"Resource \"" + std::string(name) + "\" (" + file->string() + ") cannot be read"};
    std::string content = text.str();
    // A byte-order mark is not part of the text.
    if (content.rfind("\xEF\xBB\xBF", 0) == 0)
        content.erase(0, 3);
    return content;
}

Result<nlohmann::json> Resources::LoadJson(std::string_view name) {
    auto text = LoadText(name);
    if (!text)
        return Error{text.ErrorText()};
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        return Error{"Resource \"" + std::string(name) + "\" is not valid JSON (byte " +
                     std::to_string(e.byte) + "): " + e.what()};
    }
}

Result<std::vector<std::string>> Resources::List(std::string_view folder) {
    if (!folder.empty())
        if (auto ok = CheckName(folder); !ok)
            return Error{ok.ErrorText()};
    const fs::path root = Root();
    const fs::path dir = folder.empty() ? root : root / std::string(folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return Error{"Resource folder \"" + std::string(folder) + "\" not found in \"" + root.string() +
                     "\""};
    if (!Inside(root, dir))
        return Error{"Resource folder \"" + std::string(folder) + "\" leads outside the data folder"};
    std::vector<std::string> names;
    // Subfolders are not entered, and an error from the iterator ends the loop.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        const auto extension = it->path().extension();
        if (extension != ".json" && extension != ".txt")
            continue;
        const std::string stem = it->path().stem().string();
        names.push_back(folder.empty() ? stem : std::string(folder) + "/" + stem);
    }
    std::sort(names.begin(), names.end());
    // "a.json" and "a.txt" both give "a", which should appear once. Sorting comes first because
    // unique drops only neighbouring duplicates.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

} // namespace Engine
