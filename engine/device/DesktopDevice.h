// The device on a desktop: identifier kept in the data home, language from the locale, links opened by
// xdg-open and recorded, the clipboard kept in the process unless the window plugs in the system one.
#pragma once

#include "engine/device/Device.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class DesktopDevice : public Device {
public:
    struct Settings {
        // Where "device-id" lives: the data home, so that each data home is a device of its own; empty:
        // $TOVARO_DATA_HOME, else $XDG_DATA_HOME/tovaro, else ~/.local/share/tovaro.
        std::filesystem::path dataFolder;
        // The data folder holds a player's data from before identifiers moved into it: with no identifier
        // there yet, the one of SharedIdentifierFile() is copied in, so the player keeps their device.
        bool keepSharedIdentifier = false;
        // A locale tag ("pt-BR") or language name ("Portuguese") that replaces LC_ALL/LC_MESSAGES/LANG;
        // empty: the environment variable TOVARO_LANGUAGE, then the locale.
        std::string languageOverride;
        PackageInfo package{"com.tovaro.game", "1.0.0", 1};
        // Empty: reachable by local network when some non-loopback interface is up with an address;
        // the environment variable TOVARO_REACHABILITY ("none", "carrier", "lan") overrides that.
        std::function<NetworkReachability()> reachabilityCheck;
        // Runs a program with its arguments, no shell; empty: spawn it detached.
        std::function<bool(const std::vector<std::string>& argv)> launcher;
        // False: links are recorded and logged but handed to nothing (a headless run opens no browser).
        bool openLinks = true;
        // Empty: an in-process clipboard (the windowed app plugs in the system one).
        std::function<std::string()> clipboardGet;
        std::function<void(std::string_view)> clipboardSet;
    };

    DesktopDevice();
    explicit DesktopDevice(Settings settings);

    std::string deviceUniqueIdentifier() override;
    SystemLanguage systemLanguage() override;
    std::string systemLocale() override;
    NetworkReachability internetReachability() override;
    // Only http and https links, handed to xdg-open as one argument; logged without their query.
    bool OpenURL(std::string_view url) override;
    std::string GetClipboard() override;
    void SetClipboard(std::string_view text) override;
    PackageInfo packageInfo() override { return settings.package; }
    std::string platform() override { return "Linux"; }

    // Every openable link asked for, in order, whether handed to the system or not.
    std::vector<std::string> OpenedUrls();

    std::filesystem::path IdentifierFile() const;
    // Where every data home's identifier was kept before: $XDG_DATA_HOME/tovaro/device-id, else
    // ~/.local/share/tovaro/device-id, whatever TOVARO_DATA_HOME says.
    static std::filesystem::path SharedIdentifierFile();
    // A URL that may be handed to the system: http(s)://host..., no spaces or control characters.
    static bool IsOpenableUrl(std::string_view url);

private:
    Settings settings;
    std::mutex mutex;
    std::optional<std::string> identifier;
    std::string clipboard;
    std::vector<std::string> openedUrls;
};

} // namespace Engine
