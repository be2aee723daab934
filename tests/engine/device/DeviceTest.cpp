/*
 * Checks how a desktop device finds its identifier, language, links, reachability and clipboard,
 * and how a scripted device takes its place as the current one. Most tests build a DesktopDevice
 * from options whose callbacks and folders belong to the test, so no browser starts and no real
 * player data is touched. Where the device reads the process environment, scoped guards set the
 * variables and put them back, which makes the order of the scopes part of each test. Expected
 * refusals are logged with the console muted, and the muting has to be undone by hand.
 */
#include "engine/device/DesktopDevice.h"
#include "engine/device/ScriptedDevice.h"

#include "engine/log/Log.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {
// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // A null value removes the variable for the scope. The old value is copied into a string
    // before the change, because setenv may overwrite the storage that getenv points to.
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name))
            previous = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Guards on the same variable may be nested: they end in reverse order, so each one restores
    // what the guard around it had set.
    ~ScopedEnv() {
        if (previous)
            ::setenv(name, previous->c_str(), 1);
        else
            ::unsetenv(name);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard. The callers pass string
    // literals.
    const char* name;
    std::optional<std::string> previous;
};
} // namespace

TEST(SystemLanguage, LocalesMapToLanguageValues) {
    struct Case {
        const char* locale;
        SystemLanguage expected;
    };
    // Both separators, an encoding after a dot and a modifier after @ are covered. The region
    // decides for Chinese, where TW is traditional and CN simplified, while BR and PT both give
    // Portuguese. "C" counts as English, and an unknown or empty locale gives Unknown.
    const Case cases[] = {
        {"pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"pt-PT", SystemLanguage::Portuguese},
        {"en_US.UTF-8", SystemLanguage::English},
        {"C", SystemLanguage::English},
        {"es", SystemLanguage::Spanish},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_CN", SystemLanguage::ChineseSimplified},
        {"nb_NO", SystemLanguage::Norwegian},
        {"de_DE@euro", SystemLanguage::German},
        {"xx_YY", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.expected) << c.locale;
    // The numbers themselves are pinned, so inserting or reordering enum values fails here.
    EXPECT_EQ(static_cast<int>(SystemLanguage::Portuguese), 28);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
    EXPECT_EQ(SystemLanguageName(SystemLanguage::Portuguese), "Portuguese");
    EXPECT_EQ(SystemLanguageFromName("ChineseSimplified"), SystemLanguage::ChineseSimplified);
    // Names are matched with their case, and a miss is nullopt, not Unknown.
    EXPECT_EQ(SystemLanguageFromName("portuguese"), std::nullopt);
    EXPECT_EQ(SystemLanguageIso(SystemLanguage::English), "en");
}

TEST(DesktopDevice, IdentifierIsMadeOnceAndKeptInItsFile) {
    const auto dir = TestSupport::FreshTempDir("device");
    std::string first;
    {
        // The inner scope destroys this device before the next one is made, so the identifier can
        // only match if it was written to the folder. The second call on the same device checks
        // that asking again does not make a new one.
        DesktopDevice device({.dataFolder = dir});
        first = device.deviceUniqueIdentifier();
        EXPECT_EQ(first.size(), 32u);
        EXPECT_EQ(device.deviceUniqueIdentifier(), first);
    }
    DesktopDevice again({.dataFolder = dir});
    EXPECT_EQ(again.deviceUniqueIdentifier(), first);
    // Another data folder must give another identifier, which rules out a constant or one derived
    // from the machine alone.
    DesktopDevice other({.dataFolder = TestSupport::FreshTempDir("device")});
    EXPECT_NE(other.deviceUniqueIdentifier(), first);
}

TEST(DesktopDevice, DamagedIdentifierFileIsReplacedAndKeptAside) {
    const auto dir = TestSupport::FreshTempDir("device");
    std::ofstream(dir / "device-id") << "not an id; rm -rf /\n";
    // The damage is reported in the log on purpose, so the console is muted. The capture still
    // receives the line.
    Log::SetConsole(false);
    LogCapture capture;
    DesktopDevice device({.dataFolder = dir});
    const auto id = device.deviceUniqueIdentifier();
    Log::SetConsole(true);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(capture.HasFragment("is damaged"));
    EXPECT_TRUE(fs::exists(dir / "device-id.corrupt"));
    // A second device on the same folder must read the replacement back, so the new identifier was
    // saved and not just returned.
    EXPECT_EQ(DesktopDevice({.dataFolder = dir}).deviceUniqueIdentifier(), id);
}

// TOVARO_DATA_HOME picks the folder first. Without it the file lies in the tovaro folder below
// XDG_DATA_HOME, which is also where the shared file is.
TEST(DesktopDevice, EachDataHomeIsADeviceOfItsOwn) {
    const auto shared = TestSupport::FreshTempDir("device-xdg");
    const auto first = TestSupport::FreshTempDir("device-home");
    const auto second = TestSupport::FreshTempDir("device-home");
    // This keeps the fallback path inside a temporary folder, away from the real data of whoever
    // runs the test.
    ScopedEnv xdg("XDG_DATA_HOME", shared.c_str());
    std::string one;
    {
        ScopedEnv home("TOVARO_DATA_HOME", first.c_str());
        DesktopDevice device;
        EXPECT_EQ(device.IdentifierFile(), first / "device-id");
        one = device.deviceUniqueIdentifier();
        EXPECT_EQ(DesktopDevice().deviceUniqueIdentifier(), one) << "the same data home, the same device";
    }
    {
        ScopedEnv home("TOVARO_DATA_HOME", second.c_str());
        EXPECT_NE(DesktopDevice().deviceUniqueIdentifier(), one) << "another data home, another device";
    }
    // From here only paths are asked for and no identifier, so nothing creates the shared file and
    // the last check can tell whether the earlier devices did.
    ScopedEnv home("TOVARO_DATA_HOME", nullptr);
    EXPECT_EQ(DesktopDevice().IdentifierFile(), shared / "tovaro" / "device-id");
    EXPECT_EQ(DesktopDevice::SharedIdentifierFile(), shared / "tovaro" / "device-id");
    EXPECT_FALSE(fs::exists(shared / "tovaro" / "device-id")) << "no data home wrote the shared file";
}

// Runs each row in fresh folders. The data home's own file wins; next comes a sound shared
// identifier, but only with keepSharedIdentifier; otherwise a new one is made. So "abc123" is
// taken over in the first row and ignored in the second, where the flag is off.
TEST(DesktopDevice, AnEarlierPlayersDataHomeKeepsTheSharedIdentifier) {
    struct Row {
        const char* name;
        const char* shared;   // the shared file's text; nullptr: no file
        const char* own;      // the data home's own file; nullptr: none
        bool keepShared;      // the data home holds player data from before
        const char* expected; // nullptr: a new identifier
    };
    const Row rows[] = {
        {"earlier player, first run", "abc123\n", nullptr, true, "abc123"},
        {"fresh data home", "abc123\n", nullptr, false, nullptr},
        {"own identifier wins", "abc123\n", "own456\n", true, "own456"},
        {"no shared identifier", nullptr, nullptr, true, nullptr},
        {"damaged shared identifier", "not an id; rm -rf /\n", nullptr, true, nullptr},
    };
    for (const auto& row : rows) {
        const auto xdg = TestSupport::FreshTempDir("device-xdg");
        const auto data = TestSupport::FreshTempDir("device-home");
        ScopedEnv env("XDG_DATA_HOME", xdg.c_str());
        if (row.shared) {
            fs::create_directories(xdg / "tovaro");
            std::ofstream(xdg / "tovaro" / "device-id") << row.shared;
        }
        if (row.own)
            std::ofstream(data / "device-id") << row.own;
        const std::string id = DesktopDevice({.dataFolder = data, .keepSharedIdentifier = row.keepShared})
                                   .deviceUniqueIdentifier();
        if (row.expected) {
            EXPECT_EQ(id, row.expected) << row.name;
        } else {
            // The length tells a new identifier from the texts in the rows: "abc123" has six
            // characters and a new one has 32.
            EXPECT_EQ(id.size(), 32u) << row.name;
        }
        // This device is not told to keep the shared identifier, so it can only give the same
        // answer if the first one saved it in the data home.
        EXPECT_EQ(DesktopDevice({.dataFolder = data}).deviceUniqueIdentifier(), id)
            << row.name << ": kept in the data home";
        if (row.shared) {
            std::ifstream in(xdg / "tovaro" / "device-id");
            // The whole text is compared, line end included, so even a damaged shared file must be
            // left exactly as it was.
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(text, row.shared) << row.name << ": the shared file stays for the default data home";
        }
    }
}

TEST(DesktopDevice, LanguageComesFromOverrideThenEnvironment) {
    // These three guards hide the settings of the machine the test runs on, which would otherwise
    // beat the LANG set below.
    ScopedEnv noOverride("TOVARO_LANGUAGE", nullptr);
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", nullptr);
    {
        ScopedEnv lang("LANG", "pt_BR.UTF-8");
        DesktopDevice device;
        EXPECT_EQ(device.systemLanguage(), SystemLanguage::Portuguese);
        EXPECT_EQ(device.systemLocale(), "pt-BR");
        // The same device is asked again after the change, so the environment has to be read at
        // each call and not once at construction. LC_ALL wins over the LANG that is still set.
        ScopedEnv lcAll("LC_ALL", "en_US.UTF-8");
        EXPECT_EQ(device.systemLanguage(), SystemLanguage::English);
        // The option takes a language name and beats LC_ALL. The locale then follows from the
        // language, so it has no region.
        DesktopDevice overridden({.languageOverride = "Spanish"});
        EXPECT_EQ(overridden.systemLanguage(), SystemLanguage::Spanish);
        EXPECT_EQ(overridden.systemLocale(), "es");
        // The variable accepts a locale as well, and it beats the English LC_ALL that is still in
        // force.
        ScopedEnv forced("TOVARO_LANGUAGE", "pt-BR");
        EXPECT_EQ(DesktopDevice().systemLanguage(), SystemLanguage::Portuguese);
    }
    ScopedEnv lang("LANG", nullptr);
    EXPECT_EQ(DesktopDevice().systemLanguage(), SystemLanguage::Unknown);
}

TEST(DesktopDevice, OpensOnlyWebLinksAsOneArgumentWithoutAShell) {
    std::vector<std::vector<std::string>> launched;
    // The launcher records the argument list instead of starting a program.
    DesktopDevice device({.launcher = [&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    }});
    // The characters & $ ( ) ; ` and | all mean something to a shell. The link must arrive
    // unchanged as a single argument.
    const std::string tricky = "https://example.com/a?b=1&c=$(reboot);d=`id`|e";
    EXPECT_TRUE(device.OpenURL(tricky));
    // The scheme is accepted in capitals too.
    EXPECT_TRUE(device.OpenURL("HTTP://127.0.0.1:8765/tovaro/rate-us"));
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", tricky}));

    Log::SetConsole(false);
    LogCapture capture;
    // Covers other schemes, a missing host, a blank or line break inside the link, and texts with
    // no scheme, one of which would read as an option to the launcher.
    const char* refused[] = {"market://details?id=com.other.game",
                             "file:///etc/passwd",
                             "javascript:alert(1)",
                             "https://",
                             "https:///path",
                             "http://host/with space",
                             "http://host/\nnext",
                             "--help",
                             "",
                             "xdg-open"};
    for (const char* url : refused)
        EXPECT_FALSE(device.OpenURL(url)) << url;
    Log::SetConsole(true);
    // Still the two links from above, so no refused one reached the launcher.
    EXPECT_EQ(launched.size(), 2u);
    EXPECT_TRUE(capture.HasFragment("only http and https links are opened"));
}

// With openLinks off, OpenURL still checks the link, records it and reports success, but does not
// call the launcher. The file link fails the check and so is missing from the record.
TEST(DesktopDevice, RecordsEveryOpenableLinkAndOpensNoneWhenToldNot) {
    int launched = 0;
    DesktopDevice headless({.launcher =
                                [&](const std::vector<std::string>&) {
                                    ++launched;
                                    return true;
                                },
                            .openLinks = false});
    Log::SetConsole(false);
    EXPECT_TRUE(headless.OpenURL("https://wa.me/send?text=hi"));
    EXPECT_FALSE(headless.OpenURL("file:///etc/passwd"));
    Log::SetConsole(true);
    EXPECT_EQ(launched, 0);
    EXPECT_EQ(headless.OpenedUrls(), (std::vector<std::string>{"https://wa.me/send?text=hi"}));

    DesktopDevice windowed({.launcher = [&](const std::vector<std::string>&) {
        ++launched;
        return true;
    }});
    EXPECT_TRUE(windowed.OpenURL("https://example.com"));
    EXPECT_EQ(launched, 1);
    EXPECT_EQ(windowed.OpenedUrls().size(), 1u);
}

TEST(DesktopDevice, ReachabilityAndClipboardArePluggable) {
    NetworkReachability state = NetworkReachability::NotReachable;
    // The check captures state by reference, so the second answer shows that the device asks again
    // each time and keeps no old result.
    DesktopDevice device({.reachabilityCheck = [&] { return state; }});
    EXPECT_EQ(device.internetReachability(), NetworkReachability::NotReachable);
    state = NetworkReachability::ReachableViaCarrierDataNetwork;
    EXPECT_EQ(device.internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);

    {
        ScopedEnv forced("TOVARO_REACHABILITY", "none");
        EXPECT_EQ(DesktopDevice().internetReachability(), NetworkReachability::NotReachable);
    }
    // This device has no clipboard callbacks, yet the text must come back. The next one has both,
    // and its text has to pass through them.
    device.SetClipboard("ABC123");
    EXPECT_EQ(device.GetClipboard(), "ABC123");
    std::string system;
    DesktopDevice withSystem({.clipboardGet = [&] { return system; },
                              .clipboardSet = [&](std::string_view t) { system = std::string(t); }});
    withSystem.SetClipboard("code");
    EXPECT_EQ(system, "code");
    EXPECT_EQ(withSystem.GetClipboard(), "code");
    EXPECT_EQ(withSystem.packageInfo().packageName, "com.tovaro.game");
}

// The scripted device answers from its public fields and records what it is asked to do. It
// accepts the market link that the desktop device refuses.
TEST(Device, CurrentIsSettableAndScriptedDeviceRecordsLinks) {
    auto scripted = std::make_shared<ScriptedDevice>();
    scripted->identifier = "abc";
    scripted->reachability = NetworkReachability::NotReachable;
    Device::SetCurrent(scripted);
    Device& device = Device::Current();
    EXPECT_EQ(device.deviceUniqueIdentifier(), "abc");
    EXPECT_EQ(device.internetReachability(), NetworkReachability::NotReachable);
    EXPECT_TRUE(device.OpenURL("market://details?id=x"));
    device.SetClipboard("copied");
    EXPECT_EQ(scripted->openedUrls, std::vector<std::string>{"market://details?id=x"});
    EXPECT_EQ(scripted->clipboard, "copied");
    // Null takes the scripted device out again, so later tests get the default one.
    Device::SetCurrent(nullptr);
    EXPECT_EQ(Device::Current().platform(), "Linux");
}

TEST(DesktopDevice, RealLauncherPassesTheLinkAsOneArgument) {
    const auto bin = TestSupport::FreshTempDir("device-bin");
    const auto out = bin / "args.txt";
    {
        std::ofstream script(bin / "xdg-open");
        // The script writes to a temporary name and then renames it, so the file the test waits
        // for appears complete. mv needs its full path because PATH holds only the test's folder.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << out.string() << ".tmp\"\n/bin/mv \""
               << out.string() << ".tmp\" \"" << out.string() << "\"\n";
    }
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    // A shell would cut this link at & and ; and run the part in brackets. ${IFS} yields a blank
    // there without one standing in the link, which would be refused.
    const std::string url =
        "https://example.com/x?a=1&b=$(touch${IFS}" + (bin / "pwned").string() + ");c='d'";
    {
        ScopedEnv path("PATH", bin.c_str());
        DesktopDevice device;
        ASSERT_TRUE(device.OpenURL(url));
    }
    // The script may still be running when OpenURL returns, so its file is awaited for up to 200
    // times 10 ms, two seconds.
    for (int i = 0; i < 200 && !fs::exists(out); ++i)
        ::usleep(10000);
    std::ifstream in(out);
    std::string count, argument;
    std::getline(in, count);
    std::getline(in, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, url);
    EXPECT_FALSE(fs::exists(bin / "pwned"));

    // With an empty folder as PATH there is no xdg-open to find, and OpenURL must report that.
    // setenv copies the value, so the temporary path may go after this line.
    ScopedEnv empty("PATH", TestSupport::FreshTempDir("device-empty").c_str());
    Log::SetConsole(false);
    EXPECT_FALSE(DesktopDevice().OpenURL("https://example.com"));
    Log::SetConsole(true);
}
