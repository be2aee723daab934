#include "engine/device/DesktopDevice.h"

#include "common/Hex.h"
#include "engine/log/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <ifaddrs.h>
#include <net/if.h>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Engine {

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool ValidIdentifier(std::string_view id) {
    if (id.empty() || id.size() > 128)
        return false;
    for (char ch : id)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '-' && ch != '_')
            return false;
    return true;
}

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

bool WriteFileAtomically(const fs::path& file, const std::string& text) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    fs::path temp = file;
    temp += ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written =
        ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temp.c_str(), file.c_str()) != 0) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

// "pt_BR.UTF-8" -> "pt-BR"; "" for C/POSIX.
std::string LocaleTag(std::string_view locale) {
    const auto cut = locale.find_first_of(".@");
    std::string tag(locale.substr(0, cut));
    if (tag == "C" || tag == "POSIX")
        return "";
    for (auto& ch : tag)
        if (ch == '_')
            ch = '-';
    return tag;
}

NetworkReachability InterfacesReachability() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* it = list; it && !up; it = it->ifa_next) {
        if (!it->ifa_addr || (it->ifa_flags & IFF_LOOPBACK) || !(it->ifa_flags & IFF_UP) ||
            !(it->ifa_flags & IFF_RUNNING))
            continue;
        const int family = it->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    ::freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

// Runs argv[0] found on PATH, detached from us (the middle process exits at once, so no zombie remains).
bool SpawnDetached(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t middle = ::fork();
    if (middle < 0)
        return false;
    if (middle == 0) {
        ::setsid();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const int rc = ::posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
        _exit(rc == 0 ? 0 : 127);
    }
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

DesktopDevice::DesktopDevice() : DesktopDevice(Settings{}) {}
DesktopDevice::DesktopDevice(Settings s) : settings(std::move(s)) {}

fs::path DesktopDevice::IdentifierFile() const {
    fs::path folder = settings.dataFolder;
    if (folder.empty()) {
        if (const auto xdg = Env("XDG_DATA_HOME"); !xdg.empty())
            folder = fs::path(xdg) / "tovaro";
        else if (const auto home = Env("HOME"); !home.empty())
            folder = fs::path(home) / ".local" / "share" / "tovaro";
        else
            folder = fs::temp_directory_path() / "tovaro";
    }
    return folder / "device-id";
}

std::string DesktopDevice::deviceUniqueIdentifier() {
    std::lock_guard lock(mutex);
    if (identifier)
        return *identifier;
    const fs::path file = IdentifierFile();
    std::error_code ec;
    if (fs::exists(file, ec)) {
        std::ifstream in(file);
        std::string stored;
        std::getline(in, stored);
        while (!stored.empty() && std::isspace(static_cast<unsigned char>(stored.back())))
            stored.pop_back();
        if (ValidIdentifier(stored)) {
            identifier = stored;
            return *identifier;
        }
        Log::Error("Device identifier file \"" + file.string() + "\" is damaged; a new identifier is made");
        fs::path aside = file;
        aside += ".corrupt";
        fs::rename(file, aside, ec);
    }
    identifier = NewIdentifier();
    if (!WriteFileAtomically(file, *identifier + "\n"))
        Log::Warning("Could not store the device identifier in \"" + file.string() +
                     "\"; it holds for this run only");
    return *identifier;
}

std::string DesktopDevice::systemLocale() {
    std::string chosen = settings.languageOverride;
    if (chosen.empty())
        chosen = Env("TOVARO_LANGUAGE");
    if (!chosen.empty()) {
        if (auto byName = SystemLanguageFromName(chosen))
            return std::string(SystemLanguageIso(*byName));
        return LocaleTag(chosen);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const auto value = Env(name); !value.empty())
            return LocaleTag(value);
    return "";
}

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
    return InterfacesReachability();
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
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

bool DesktopDevice::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("OpenURL refused \"" + std::string(url) + "\": only http and https links are opened");
        return false;
    }
    const std::vector<std::string> argv = {"xdg-open", std::string(url)};
    const bool ok = settings.launcher ? settings.launcher(argv) : SpawnDetached(argv);
    if (!ok)
        Log::Warning("OpenURL could not start xdg-open for \"" + std::string(url) + "\"");
    return ok;
}

std::string DesktopDevice::GetClipboard() {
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
