/*
 * Answers the game's questions about the device on a desktop system: its identifier, language,
 * network state, links and clipboard. Settings generally come first, then environment variables,
 * then the system itself, so a caller can replace the real source. The identifier is settled once
 * and then kept in memory and on disk. One mutex guards the identifier, the list of opened links
 * and the in-memory clipboard.
 */
#include "engine/device/DesktopDevice.h"

#include "common/DataHome.h"
#include "common/Hex.h"
#include "engine/log/Log.h"
#include "engine/os/AtomicFile.h"
#include "engine/os/NetworkProbe.h"
#include "engine/os/Process.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <random>

namespace Engine {

namespace fs = std::filesystem;

namespace {

// An unset variable and an empty one look the same to callers, so either lets them go on to the
// next source.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Accepts 1 to 128 letters, digits, hyphens or underscores. The 32 hex digits NewIdentifier makes
// pass this check, so a stored identifier can be read back.
bool ValidIdentifier(std::string_view id) {
    if (id.empty() || id.size() > 128)
        return false;
    for (char ch : id)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '-' && ch != '_')
            return false;
    return true;
}

// The identifier a file holds; nothing when there is no file or it holds no valid identifier.
std::optional<std::string> ReadIdentifier(const fs::path& file) {
    // With the error code, a failed check counts as a missing file and does not throw.
    std::error_code ec;
    if (!fs::exists(file, ec))
        return std::nullopt;
    std::ifstream in(file);
    std::string stored;
    std::getline(in, stored);
    // Only the first line was read; trimming its end lets a file with Windows line endings still
    // pass the check.
    while (!stored.empty() && std::isspace(static_cast<unsigned char>(stored.back())))
        stored.pop_back();
    if (!ValidIdentifier(stored))
        return std::nullopt;
    return stored;
}

// Four 32-bit words of eight digits each give 32 digits, or 128 bits. The low four bits are
// written first, so the word 0x1234ABCD appears as "dcba4321".
std::string NewIdentifier() {
    std::random_device source; // the kernel's random source
    std::string id;
    for (int i = 0; i < 4; ++i) {
        std::uint32_t word = source();
        for (int k = 0; k < 8; ++k) {
            id += Common::Hex::Digit(word, Common::Hex::Case::Lower);
            word >>= 4;
        }
    }
    return id;
}

// "pt_BR.UTF-8" -> "pt-BR"; "" for C/POSIX.
std::string LocaleTag(std::string_view locale) {
    const auto cut = locale.find_first_of(".@");
    std::string tag(locale.substr(0, cut));
    // Compared after the encoding is cut off, so "C.UTF-8" gives the empty tag as well.
    if (tag == "C" || tag == "POSIX")
        return "";
    for (auto& ch : tag)
        if (ch == '_')
            ch = '-';
    return tag;
}

} // namespace

DesktopDevice::DesktopDevice() : DesktopDevice(Settings{}) {}
DesktopDevice::DesktopDevice(Settings s) : settings(std::move(s)) {}

fs::path DesktopDevice::IdentifierFile() const {
    const fs::path folder = settings.dataFolder.empty() ? Common::DataHome() : settings.dataFolder;
    return folder / "device-id";
}

// Ignores the configured data folder. The temporary folder is the last resort, when neither
// variable has a value.
fs::path DesktopDevice::SharedIdentifierFile() {
    fs::path folder;
    if (const auto xdg = Env("XDG_DATA_HOME"); !xdg.empty())
        folder = fs::path(xdg) / "tovaro";
    else if (const auto home = Env("HOME"); !home.empty())
        folder = fs::path(home) / ".local" / "share" / "tovaro";
    else
        folder = fs::temp_directory_path() / "tovaro";
    return folder / "device-id";
}

std::string DesktopDevice::deviceUniqueIdentifier() {
    // Held through the file work too, so two threads asking first cannot each make an identifier.
    std::lock_guard lock(mutex);
    if (identifier)
        return *identifier;
    const fs::path file = IdentifierFile();
    std::error_code ec;
    // A file that exists but is damaged leads to a new identifier, not to the shared one; the
    // shared file is tried just when this one is missing.
    if (fs::exists(file, ec)) {
        identifier = ReadIdentifier(file);
        if (identifier)
            return *identifier;
        Log::Error("Device identifier file \"" + file.string() + "\" is damaged; a new identifier is made");
        fs::path aside = file;
        aside += ".corrupt";
        // Moves the damaged file aside before the write below takes its name. A failed rename is
        // not reported, and the new identifier is still written.
        fs::rename(file, aside, ec);
    } else if (settings.keepSharedIdentifier) {
        // Copied, not moved: the shared file is also the identifier of the default data home, and the
        // server's ledger knows both by it.
        identifier = ReadIdentifier(SharedIdentifierFile());
    }
    // Reached with no identifier after a damaged file, or when no shared identifier was wanted or
    // found.
    if (!identifier)
        identifier = NewIdentifier();
    // An identifier copied from the shared file is stored here as well, so later runs read it from
    // this folder.
    if (!AtomicFile::Write(file, *identifier + "\n"))
        Log::Warning("Could not store the device identifier in \"" + file.string() +
                     "\"; it holds for this run only");
    return *identifier;
}

std::string DesktopDevice::systemLocale() {
    std::string chosen = settings.languageOverride;
    if (chosen.empty())
        chosen = Env("TOVARO_LANGUAGE");
    if (!chosen.empty()) {
        // The chosen text may be a language name or a locale; a recognised name becomes its ISO
        // code, and the rest is treated as a locale.
        if (auto byName = SystemLanguageFromName(chosen))
            return std::string(SystemLanguageIso(*byName));
        return LocaleTag(chosen);
    }
    // The first variable with a value decides, even when it yields nothing: LC_ALL=C with
    // LANG=pt_BR.UTF-8 returns an empty locale.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const auto value = Env(name); !value.empty())
            return LocaleTag(value);
    return "";
}

// Looks through the same sources in the same order as systemLocale. A change to one order must be
// made in both, or the language and the locale could come from different settings.
SystemLanguage DesktopDevice::systemLanguage() {
    std::string chosen = settings.languageOverride;
    if (chosen.empty())
        chosen = Env("TOVARO_LANGUAGE");
    if (!chosen.empty()) {
        if (auto byName = SystemLanguageFromName(chosen))
            return *byName;
        return SystemLanguageFromLocale(chosen);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const auto value = Env(name); !value.empty())
            return SystemLanguageFromLocale(value);
    return SystemLanguage::Unknown;
}

NetworkReachability DesktopDevice::internetReachability() {
    if (settings.reachabilityCheck)
        return settings.reachabilityCheck();
    const auto forced = Env("TOVARO_REACHABILITY");
    if (forced == "none")
        return NetworkReachability::NotReachable;
    if (forced == "carrier")
        return NetworkReachability::ReachableViaCarrierDataNetwork;
    if (forced == "lan")
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    // The probe's yes or no cannot tell the kind of network, so an active interface is reported as
    // local; the carrier answer comes only from the callback or the variable. An unrecognised
    // value of the variable also ends up here.
    return NetworkProbe::HasActiveInterface() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                              : NetworkReachability::NotReachable;
}

bool DesktopDevice::IsOpenableUrl(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size())
            return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i])
                return false;
        return true;
    };
    size_t hostStart;
    if (startsWith("https://"))
        hostStart = 8;
    else if (startsWith("http://"))
        hostStart = 7;
    else
        return false;
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' || url[hostStart] == '#')
        return false;
    for (char ch : url) {
        // Without the cast, bytes above 0x7F could be negative and fail the test for control
        // characters and spaces.
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

bool DesktopDevice::OpenURL(std::string_view url) {
    // The query may name the player: no log line carries it.
    const std::string shown(url.substr(0, url.find_first_of("?#")));
    Log::Info("OpenURL \"" + shown + "\"");
    if (!IsOpenableUrl(url)) {
        Log::Warning("OpenURL refused \"" + shown + "\": only http and https links are opened");
        return false;
    }
    {
        // Locked for the append alone, so the launcher runs without the mutex. Refused links never
        // get this far, while links that are recorded but not opened do.
        std::lock_guard lock(mutex);
        openedUrls.emplace_back(url);
    }
    if (!settings.openLinks) {
        Log::Info("OpenURL recorded \"" + shown + "\" without opening it");
        return true;
    }
    const std::vector<std::string> argv = {"xdg-open", std::string(url)};
    // A true result means the launcher was started, not that a page was shown.
    const bool ok = settings.launcher ? settings.launcher(argv) : Process::SpawnDetached(argv);
    if (!ok)
        Log::Warning("OpenURL could not start xdg-open for \"" + shown + "\"");
    return ok;
}

std::vector<std::string> DesktopDevice::OpenedUrls() {
    // The copy is made under the lock, so the caller can read it while another thread adds a link.
    std::lock_guard lock(mutex);
    return openedUrls;
}

std::string DesktopDevice::GetClipboard() {
    // The callback runs without the mutex. Each direction checks its own callback, so setting just
    // one leaves the other on the in-memory text.
    if (settings.clipboardGet)
        return settings.clipboardGet();
    std::lock_guard lock(mutex);
    return clipboard;
}

void DesktopDevice::SetClipboard(std::string_view text) {
    if (settings.clipboardSet) {
        settings.clipboardSet(text);
        return;
    }
    std::lock_guard lock(mutex);
    clipboard = std::string(text);
}

} // namespace Engine
