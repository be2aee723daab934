// The game executable: opens the window (or runs off screen), composes the scenes and runs the frame loop.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/scenes/AdsShowcase.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/UiShellShowcase.h"
#include "app/scenes/UiShowcaseScene.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioOutput.h"
#include "engine/device/DesktopDevice.h"
#include "engine/driver/Script.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/log/Log.h"
#include "engine/os/AtomicFile.h"
#include "engine/os/Process.h"
#include "engine/platform/SdlEvents.h"
#include "engine/platform/SdlImageDecoder.h"
#include "engine/platform/SdlMixerAudio.h"
#include "engine/platform/SdlRenderDevice.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/present/Presenter.h"
#include "engine/random/Random.h"
#include "engine/render/Sprite.h"
#include "engine/time/Clock.h"
#include "kit/LocalizeText.h"
#include "src/core/ApplicationPaths.h"
#include "src/core/BinaryManager.h"
#include "src/core/BuildSettings.h"
#include "src/localization/LanguageManager.h"
#include "src/net/ImageDecoder.h"
#include "src/net/StoreHostReachability.h"
#include "src/record/DataEvents.h"
#include "src/record/HeadlessReplay.h"
#include "src/record/Record.h"

namespace {

struct Options {
    bool headless = false;
    std::string script;
    std::string out = "screenshots";
    std::uint64_t seed = 1;
    bool seedGiven = false;
    int width = 0, height = 0;
    int frames = 300;      // headless without a script: how long the scene runs
    bool showcase = false; // open the UI showcase instead of the game
    bool offline = false;  // the network switched off: reads as lost, and no request leaves
    std::string lang;      // device language instead of the one the locale gives ("Portuguese", "en"...)
    std::string replay;    // a play record whose touches the recorder replays
};

void Usage() {
    std::fprintf(
        stderr,
        "usage: tovaro-game [--headless] [--showcase] [--script FILE] [--replay FILE] [--out DIR] [--seed "
        "N]\n"
        "                   [--size WxH] [--frames N] [--lang LANGUAGE] [--offline]\n"
        "--replay FILE replays a play record (.dat) through the game; headless, each touch is performed by\n"
        "the driver and DIR/replay.json says what happened, with a screenshot per touch.\n"
        "Player data and the device identifier live in $TOVARO_DATA_HOME (default ~/.local/share/tovaro);\n"
        "headless runs without TOVARO_DATA_HOME start from a fresh folder, as a fresh device, so that a\n"
        "script replays the same way every time.\n");
}

// Accepts s when the whole of it is one decimal number: "12x" stops before the x, so end differs
// from the end of s, and an empty or too large value sets ec. On false, out may already hold the
// leading digits, so callers use it after true alone.
bool ParseInt(std::string_view s, long long& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Returns false (after saying why) on a bad command line.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "tovaro-game: %s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        long long n = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--showcase") {
            o.showcase = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--lang") {
            const char* v = value("--lang");
            if (!v || !*v)
                return false;
            o.lang = v;
        } else if (a == "--script") {
            const char* v = value("--script");
            if (!v)
                return false;
            o.script = v;
        } else if (a == "--replay") {
            const char* v = value("--replay");
            if (!v || !*v)
                return false;
            o.replay = v;
        } else if (a == "--out") {
            const char* v = value("--out");
            if (!v)
                return false;
            o.out = v;
        } else if (a == "--seed") {
            const char* v = value("--seed");
            if (!v || !ParseInt(v, n) || n < 0) {
                std::fprintf(stderr, "tovaro-game: --seed needs a whole number that is not negative\n");
                return false;
            }
            o.seed = static_cast<std::uint64_t>(n);
            o.seedGiven = true;
        } else if (a == "--frames") {
            const char* v = value("--frames");
            if (!v || !ParseInt(v, n) || n < 1 || n > 1000000) {
                std::fprintf(stderr, "tovaro-game: --frames needs a number from 1 to 1000000\n");
                return false;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--size") {
            const char* v = value("--size");
            const std::string_view s = v ? v : "";
            const auto x = s.find('x');
            long long w = 0, h = 0;
            if (x == std::string_view::npos || !ParseInt(s.substr(0, x), w) ||
                !ParseInt(s.substr(x + 1), h) || w < 64 || h < 64 || w > 4096 || h > 4096) {
                std::fprintf(stderr,
                             "tovaro-game: --size needs WIDTHxHEIGHT between 64 and 4096, like 540x960\n");
                return false;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "-h" || a == "--help") {
            Usage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "tovaro-game: unknown option '%s'\n", argv[i]);
            return false;
        }
    }
    return true;
}

// The throw-away data folder of a headless run, removed when the run ends.
std::filesystem::path& FreshDataHome() {
    // Stays empty unless StartServices makes a folder; main deletes on exit just when it is set,
    // so a folder chosen through TOVARO_DATA_HOME is kept.
    static std::filesystem::path path;
    return path;
}

// Settings, player data, the device and picture decoding; false (after saying why) when the game cannot
// start.
bool StartServices(const Options& o) {
    try {
        Tovaro::BuildSettings::Instance();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tovaro-game: %s\n", e.what());
        return false;
    }
    const char* dataHome = std::getenv("TOVARO_DATA_HOME");
    // A replay starts as the fresh player its record started as, and never touches a player's own record.
    if ((o.headless && !(dataHome && *dataHome)) || !o.replay.empty()) {
        std::error_code ec;
        auto fresh = std::filesystem::temp_directory_path(ec) /
                     ("tovaro-run-" + std::to_string(Engine::Process::Id()));
        std::filesystem::remove_all(fresh, ec);
        Tovaro::ApplicationPaths::SetPersistentDataPath(fresh);
        FreshDataHome() = fresh;
    }
    // The device is the data home's: another data home is another device, a fresh one a fresh device.
    Engine::DesktopDevice::Settings device;
    device.dataFolder = Tovaro::ApplicationPaths::persistentDataPath();
    device.languageOverride = o.lang;
    device.openLinks = !o.headless;
    // Player data from before identifiers lived in the data home keeps the device (and ledger) it had.
    std::error_code ec;
    device.keepSharedIdentifier = std::filesystem::exists(Tovaro::ApplicationPaths::PreferencesFile(), ec);
    std::filesystem::create_directories(device.dataFolder, ec);
    Engine::PlayerPrefs::Open(Tovaro::ApplicationPaths::PreferencesFile());

    auto reachability = Tovaro::Networking::StoreHostReachability::InstallOnDesktopDevice(
        Tovaro::BuildSettings::Instance().storeHost, o.offline, std::move(device));
    if (!reachability.Ok())
        Engine::Log::Error("Network check not started: " + reachability.ErrorText());

    Tovaro::Networking::SetImageDecoder(
        [](const std::string& bytes) -> Engine::Result<Tovaro::Networking::DecodedImage> {
            auto pixels = Engine::SdlImageDecoder::Decode(bytes);
            if (!pixels.Ok())
                return Engine::Result<Tovaro::Networking::DecodedImage>::Fail(pixels.ErrorText());
            return Tovaro::Networking::DecodedImage{pixels->width, pixels->height, std::move(pixels->rgba)};
        });
    return true;
}

// The language of the run: a --lang that no language file serves stops the program before anything starts,
// naming the languages there are. The kit's labels follow the game's choice.
bool ChooseLanguage(const Options& o) {
    using Tovaro::Localization::LanguageManager;
    Kit::View::KitLocalization::SetLanguageSource(
        [] { return LanguageManager::ServingLanguage().value_or(LanguageManager::currentLanguage()); });
    if (o.lang.empty())
        return true;
    if (auto chosen = LanguageManager::FindLoaded(o.lang)) {
        LanguageManager::ChooseForRun(*chosen);
        return true;
    }
    std::string available;
    for (const std::string& name : LanguageManager::LoadedNames())
        available += (available.empty() ? "" : ", ") + name;
    std::fprintf(stderr, "tovaro-game: no language file for --lang '%s'; the languages are: %s\n",
                 o.lang.c_str(), available.empty() ? "(none found)" : available.c_str());
    return false;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        Usage();
        return 2;
    }
    if (const char* root = std::getenv("TOVARO_ROOT"); root && *root)
        Engine::Sprite::SetDataRoot(std::string(root) + "/data");
    if (!ChooseLanguage(o))
        return 2;

    std::vector<Engine::ScriptStep> steps;
    if (!o.script.empty()) {
        auto parsed = Engine::Script::Load(o.script);
        if (!parsed) {
            Engine::Log::Error("Script failed: " + parsed.ErrorText());
            return 1;
        }
        steps = *parsed;
    }

    // The record is read whole by the hardened reader before anything starts: a file that is not one stops
    // the run with the reason.
    std::vector<std::uint8_t> replayBytes;
    if (!o.replay.empty()) {
        if (!o.script.empty()) {
            std::fprintf(stderr, "tovaro-game: --replay and --script cannot be given together\n");
            return 2;
        }
        auto bytes = Engine::AtomicFile::Read(o.replay, Tovaro::BinaryFormatter::kMaxFileBytes);
        if (!bytes) {
            std::fprintf(stderr, "tovaro-game: --replay: %s\n", bytes.ErrorText().c_str());
            return 2;
        }
        auto events = Engine::NrbfDecode<DataEvents>(*bytes);
        if (!events) {
            std::fprintf(stderr, "tovaro-game: --replay: %s is not a play record: %s\n", o.replay.c_str(),
                         events.ErrorText().c_str());
            return 2;
        }
        replayBytes = std::move(*bytes);
    }

    if (!o.headless && !HasDisplay()) {
        std::fprintf(stderr, "tovaro-game: no display found (DISPLAY is not set); running headless\n");
        o.headless = true;
    }

    Engine::SdlRenderOptions render;
    render.window = !o.headless;
    render.width = o.width ? o.width : (o.headless ? 720 : 540);
    render.height = o.height ? o.height : (o.headless ? 1280 : 960);
    render.title = "Tovaro";
    if (const char* root = std::getenv("TOVARO_ROOT"); root && *root)
        render.fontDir = std::string(root) + "/data/fonts";
    auto device = Engine::SdlRenderDevice::Create(render);
    if (!device && render.window) {
        std::fprintf(stderr, "tovaro-game: the window could not be opened; running headless\n");
        o.headless = true;
        render.window = false;
        device = Engine::SdlRenderDevice::Create(render);
    }
    if (!device) {
        Engine::Log::Error("Nothing to draw on: the off-screen frame could not be created");
        return 1;
    }

    // Sound only with a window; headless runs stay silent. The output goes before SDL does.
    if (!o.headless)
        Engine::SdlMixerAudio::InstallIfAvailable();
    struct AudioCloser {
        ~AudioCloser() { Engine::AudioOutput::Install(nullptr); }
    } audioCloser;

    if (!StartServices(o))
        return 1;
    // Unsaved preferences reach the disk on every way out of main.
    struct PrefsCloser {
        ~PrefsCloser() {
            Engine::PlayerPrefs::Close();
            if (!FreshDataHome().empty()) {
                std::error_code ec;
                std::filesystem::remove_all(FreshDataHome(), ec);
            }
        }
    } prefsCloser;

    if (!o.replay.empty()) {
        // The recorder replays a copy: its own file in the (fresh) data home.
        auto copied = Engine::AtomicFile::Write(Tovaro::BinaryManager::FilePath(Record::kDefaultNamePach),
                                                std::span<const std::uint8_t>(replayBytes));
        if (!copied) {
            std::fprintf(stderr, "tovaro-game: --replay: %s\n", copied.ErrorText().c_str());
            return 1;
        }
    }

    Engine::Random::InitState(o.seed);
    // Headless runs use the virtual clock: frames of 1/60 s as fast as the machine renders them.
    std::unique_ptr<Engine::Clock> clock;
    if (o.headless)
        clock = std::make_unique<Engine::VirtualClock>();
    Engine::Application app(std::move(clock));
    Engine::Presenter presenter(app, *device);
    if (render.window)
        Engine::SdlEvents::UseSystemClipboard();

    if (!o.showcase)
        Tovaro::App::GameScene::Register(app.Scenes(), !o.script.empty(), !o.replay.empty());
    Tovaro::App::UiShowcaseScene::Register(app.Scenes());
    Tovaro::UI::UiShellShowcase::Register(app.Scenes());
    Tovaro::App::AdsShowcase::Register(app.Scenes());
    std::unique_ptr<Engine::ScriptDriver> driver;
    if (!o.script.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(o.out, ec);
        driver = std::make_unique<Engine::ScriptDriver>(app, presenter, steps, o.out);
        driver->boardToWorld = Tovaro::App::GameScene::BoardToWorld;
        driver->languageCheck = Tovaro::App::GameScene::ShownInLanguage;
    }
    // Headless, the driver plays the inspector; in a window the person does, as the recorder's replay asks.
    std::unique_ptr<HeadlessReplay> replay;
    if (!o.replay.empty() && o.headless) {
        auto start = Engine::Script::Parse(HeadlessReplay::kStartScript);
        if (!start) {
            Engine::Log::Error("Replay failed: " + start.ErrorText());
            return 1;
        }
        driver = std::make_unique<Engine::ScriptDriver>(app, presenter, *start, o.out);
        replay = std::make_unique<HeadlessReplay>(presenter, o.out, o.replay);
    }
    app.Scenes().LoadScene(0);
    Engine::Process::WatchTerminationRequests();

    // A script that never ends (a wait on a running game) is stopped after an hour of game time.
    constexpr int kMaxScriptFrames = 60 * 60 * 60;
    int frame = 0;
    bool open = true;
    // The window raises the app's pause and focus notices only when they change (a window restored from
    // maximised is not a return from the background).
    bool paused = false, focused = true;
    const Engine::SdlEvents::AppNotices notices{.pause =
                                                    [&](bool value) {
                                                        if (value != paused)
                                                            app.Pause(paused = value);
                                                    },
                                                .focus =
                                                    [&](bool value) {
                                                        if (value != focused)
                                                            app.Focus(focused = value);
                                                    }};
    while (open) {
        if (render.window)
            open = Engine::SdlEvents::Pump(*device, notices);
        if (Engine::Process::TerminationRequested())
            break;
        if (o.headless)
            app.Step(1.0f / 60);
        else
            app.Step();
        ++frame;
        if (replay) {
            if (driver->Finished() && !driver->Passed())
                replay->Fail("the start steps failed: " + driver->Failure());
            if (frame >= kMaxScriptFrames)
                replay->Fail("still running after an hour of game time");
            if (replay->Finished())
                break;
        } else if (driver) {
            if (driver->Finished())
                break;
            if (frame >= kMaxScriptFrames) {
                Engine::Log::Error("Script failed: still running after an hour of game time");
                return 1;
            }
        } else if (o.headless && frame >= o.frames) {
            break;
        }
    }

    // Every way out of the loop is orderly here: a closed window, a termination request, a finished script.
    app.Quit();
    if (Engine::Process::TerminationRequested()) {
        Engine::Log::Info("Ended on a termination request");
        return driver ? 1 : 0;
    }
    if (replay) {
        if (!replay->Finished())
            replay->Fail("the window was closed before the replay ended");
        if (!replay->Passed())
            return 1;
        std::fprintf(stderr, "tovaro-game: replay passed; %s/replay.json says what each touch did\n",
                     o.out.c_str());
        return 0;
    }
    if (driver) {
        if (!driver->Finished()) {
            Engine::Log::Error("Script failed: the window was closed before the script ended");
            return 1;
        }
        if (!driver->Passed())
            return 1;
        std::fprintf(stderr, "tovaro-game: script passed, %zu screenshots in %s\n",
                     driver->Screenshots().size(), o.out.c_str());
        return 0;
    }
    if (o.headless) {
        std::error_code ec;
        std::filesystem::create_directories(o.out, ec);
        const std::string path =
            (std::filesystem::path(o.out) / (o.showcase ? "showcase.png" : "game.png")).string();
        if (device->SavePng(path))
            std::fprintf(stderr, "tovaro-game: ran %d frames headless; last frame in %s\n", frame,
                         path.c_str());
    }
    return 0;
}
