/*
 * Reads a preference file and sorts the outcome into missing, damaged or read, and names the
 * places for a backup and for a damaged file. Load never changes the file; moving a damaged one
 * away is a separate call to MoveAside.
 */
#include "engine/prefs/PreferenceFile.h"

#include "engine/os/AtomicFile.h"
#include "engine/os/LocalTime.h"

#include <ctime>

namespace Engine {

namespace fs = std::filesystem;

namespace {

std::string LocalStamp() {
    const auto local = LocalTime::At(std::time(nullptr));
    // If local time is unavailable, the zeroed calendar still gives a usable stamp,
    // 19000100-000000.
    const std::tm calendar = local ? local->calendar : std::tm{};
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &calendar);
    return text;
}

PreferenceFile::Loaded Damaged(std::string problem) {
    PreferenceFile::Loaded loaded;
    loaded.state = PreferenceFile::State::Damaged;
    loaded.problem = std::move(problem);
    return loaded;
}

// AtomicFile's errors begin with the file's name, which the caller's sentence already holds.
std::string WithoutPath(const std::string& error, const fs::path& path) {
    const std::string prefix = path.string() + ": ";
    return error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error;
}

} // namespace

PreferenceFile::Loaded PreferenceFile::Load(const fs::path& path) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    // Tested before ec, which can be set for a missing file as well. A missing file is not damage
    // and gives a default Loaded.
    if (status.type() == fs::file_type::not_found)
        return {};
    if (ec)
        return Damaged("cannot be examined (" + ec.message() + ")");
    if (status.type() == fs::file_type::directory)
        return Damaged("is a folder, not a file");
    // Reading a pipe or a device could wait forever or never end.
    if (status.type() != fs::file_type::regular)
        return Damaged("is not an ordinary file");

    auto bytes = AtomicFile::Read(path, maxBytes);
    if (!bytes)
        return Damaged("cannot be read: " + WithoutPath(bytes.ErrorText(), path));
    std::string text(bytes->begin(), bytes->end());
    auto decoded = PreferenceFormat::Decode(text);
    if (!decoded)
        return Damaged(decoded.ErrorText());
    Loaded loaded;
    loaded.state = State::Read;
    loaded.decoded = std::move(*decoded);
    // The raw text is kept beside the decoded entries, moved only after decoding has finished with
    // it.
    loaded.bytes = std::move(text);
    return loaded;
}

fs::path PreferenceFile::BackupOf(const fs::path& path) {
    fs::path backup = path;
    backup += ".bak";
    return backup;
}

Result<fs::path> PreferenceFile::MoveAside(const fs::path& path) {
    const std::string stamp = LocalStamp();
    fs::path aside = path;
    aside += ".corrupt-" + stamp;
    std::error_code ec;
    // rename would silently replace an existing file, so a free name is sought first: the plain
    // stamp, then -1, -2 and so on for files set aside within the same second. symlink_status
    // makes a dangling link count as taken.
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) {
        aside = path;
        aside += ".corrupt-" + stamp + "-" + std::to_string(n);
    }
    fs::rename(path, aside, ec);
    if (ec)
        return Result<fs::path>::Fail(ec.message());
    return aside;
}

} // namespace Engine
