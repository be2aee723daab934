// The real game in each language, from the launch scene through the start screen, the map and the levels
// with their menus, fails its script on any visible text that is not the language's; the settings panel
// switches the language there; a --lang that no file serves stops the program before it starts.
#include "tests/support/ChildProcess.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One row of the walk: a script from data/scripts, the value for --lang, and the screenshots the
// run must leave, named without ".png". The offline default of false lets the online rows leave
// the last member out.
struct Walk {
    const char* script;
    const char* language;
    std::vector<const char*> screenshots;
    bool offline = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Walk.
// Without it a failing row is reported as raw bytes instead of, say, "language-walk.script in
// English".
void PrintTo(const Walk& walk, std::ostream* os) {
    *os << walk.script << " in " << walk.language;
}

// Runs the game to its end and hands back its exit code and output. With stderr joined into
// stdout, run.out alone carries the whole log for the failure messages. TOVARO_DATA_HOME is
// removed so that a value in the caller's environment does not reach the game.
TestSupport::RunResult Play(const TestSupport::ServerProcess& server, const fs::path& script,
                            const std::string& language, const fs::path& out, bool offline = false) {
    // The seed is fixed so that every walk starts from the same one, whatever the language.
    std::vector<std::string> arguments = {"--headless", "--seed",        "1",     "--lang",    language,
                                          "--script",   script.string(), "--out", out.string()};
    if (offline)
        arguments.push_back("--offline");
    return TestSupport::Run(
        TestSupport::GameProgram(), arguments,
        {.setEnv = {"TOVARO_ROOT=" + TestSupport::RepoRoot().string(), "TOVARO_STORE_HOST=" + server.Base()},
         .unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY", "TOVARO_DATA_HOME"},
         .stderrToStdout = true});
}

// Suites made from this class run under the prefix "Shipped/", while the plain TEST further down
// runs as "LanguageWalk" without it. A test filter has to cover both names to select both.
class LanguageWalk : public ::testing::TestWithParam<Walk> {};

// Has its own fixture because its parameter is just the language: the script and the screenshot
// are the same for each row.
class LifeShopWalk : public ::testing::TestWithParam<const char*> {};

} // namespace

// The language check itself happens inside the script; this test sees it only through the exit
// code. The server is started for the offline rows as well, since Play puts its address into the
// environment either way.
TEST_P(LanguageWalk, EveryShownTextIsTheLanguagesOwn) {
    const Walk& walk = GetParam();
    TestSupport::ServerProcess server;
    ASSERT_TRUE(server.Started()) << server.Output();
    const fs::path out = TestSupport::FreshTempDir("language-walk");
    const auto run = Play(server, TestSupport::RepoRoot() / "data" / "scripts" / walk.script, walk.language,
                          out, walk.offline);
    // Fatal, so a script that stopped early is reported by its own log and not by a list of
    // screenshots it never reached.
    ASSERT_EQ(run.code, 0) << walk.script << " in " << walk.language << "\n" << run.out;
    for (const char* shot : walk.screenshots)
        EXPECT_TRUE(fs::exists(out / (std::string(shot) + ".png"))) << shot;
}

// The offline rows must give true as the fourth member: --offline is added from that flag, not
// from the script's name.
INSTANTIATE_TEST_SUITE_P(
    Shipped, LanguageWalk,
    ::testing::Values(
        Walk{"language-walk.script",
             "Portuguese",
             {"walk-01-tutorial", "walk-05-preplay", "walk-09-win", "walk-10-boost-shop", "walk-11-prefailed",
              "walk-12-failed"}},
        Walk{"language-walk.script",
             "English",
             {"walk-01-tutorial", "walk-05-preplay", "walk-09-win", "walk-10-boost-shop", "walk-11-prefailed",
              "walk-12-failed"}},
        Walk{"language-offline.script",
             "Portuguese",
             {"offline-01-no-connection", "offline-02-retrying"},
             true},
        Walk{"language-offline.script", "English", {"offline-01-no-connection", "offline-02-retrying"}, true},
        Walk{"settings-panel.script",
             "Portuguese",
             {"settings-02-panel-pt", "settings-04-how-to-play", "settings-05-panel-en"}}),
    [](const auto& info) {
        // Copied into a std::string so that the comparison below looks at the characters; two
        // const char pointers would be compared by address.
        const std::string script = info.param.script;
        // Test names must be unique within the suite, and the language alone would occur several
        // times. The rows give WalkPortuguese, WalkEnglish, OfflinePortuguese, OfflineEnglish and
        // SettingsPanelPortuguese. A second row of the same kind and language needs a new kind
        // here.
        const std::string kind = script == "settings-panel.script" ? "SettingsPanel"
                                 : info.param.offline              ? "Offline"
                                                                   : "Walk";
        return kind + info.param.language;
    });

// A player without lives meets the life shop instead of the level, in either language.
TEST_P(LifeShopWalk, TheLifeShopIsTheLanguagesOwn) {
    TestSupport::ServerProcess server;
    ASSERT_TRUE(server.Started()) << server.Output();
    const fs::path dir = TestSupport::FreshTempDir("language-life-shop");
    // One "NAME=value" string is given to both the operator tool and the game, so the two work on
    // the same data home.
    const std::string home = "TOVARO_DATA_HOME=" + (dir / "home").string();
    // The zero has to be stored before the game starts, as the game is run only once. If storing
    // fails, the run would prove nothing, so the test ends here.
    ASSERT_EQ(TestSupport::RunCtl({"prefs", "set", "--int", "Lifes", "0"}, {.setEnv = {home}}).code, 0);
    const auto run = TestSupport::Run(
        TestSupport::GameProgram(),
        {"--headless", "--lang", GetParam(), "--script",
         (TestSupport::RepoRoot() / "data" / "scripts" / "language-life-shop.script").string(), "--out",
         (dir / "shots").string()},
        {.setEnv = {"TOVARO_ROOT=" + TestSupport::RepoRoot().string(), "TOVARO_STORE_HOST=" + server.Base(),
                    home},
         .unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY"},
         .stderrToStdout = true});
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_TRUE(fs::exists(dir / "shots" / "lifeshop-01-no-lives.png"));
}

// The parameter is already a valid test name, so it is used unchanged.
INSTANTIATE_TEST_SUITE_P(Shipped, LifeShopWalk, ::testing::Values("Portuguese", "English"),
                         [](const auto& info) { return std::string(info.param); });

// The check itself, and the fallback: a Portuguese file that lacks the map's points label shows the English
// file's text there, names it once in the log, and the language check fails on it and names the label.
TEST(LanguageWalk, AnIdMissingFromTheFileShowsTheFallbackAndFailsTheCheck) {
    TestSupport::ServerProcess server;
    ASSERT_TRUE(server.Started()) << server.Output();
    const fs::path dir = TestSupport::FreshTempDir("language-missing");
    const fs::path data = dir / "data";
    // The test edits a language file, so it works on a full copy of the data and leaves the
    // repository's files as they are.
    fs::copy(TestSupport::RepoRoot() / "data", data, fs::copy_options::recursive);
    {
        std::ifstream in(data / "Languages" / "Portuguese.txt");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string label = "\"Pontos Zarle\"";
        // The quotes belong to the search text, so a longer label that merely contains these words
        // is not matched. Only the first match is replaced.
        const auto at = text.find(label);
        // If the label is ever reworded, the test stops here; replace would throw on npos.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, label.size(), "\"\"");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the game reads it.
        std::ofstream(data / "Languages" / "Portuguese.txt", std::ios::trunc) << text;
    }
    const fs::path script = dir / "map.script";
    std::ofstream(script) << "wait-active StartScreen/Play 5\n"
                             "wait-inactive CanvasLoading/Loading 10\n"
                             "click StartScreen/Tutorial/Card/Close\n"
                             "click StartScreen/Play\n"
                             "wait-text Status/State \"Map\" 15\n"
                             "click DailyReward/Panel/Close\n"
                             "wait 5 frames\n"
                             "expect-text PointsHud/Name \"Zarle Points\"\n"
                             "expect-language\n";
    // TOVARO_ROOT still names the repository, while TOVARO_DATA points the game at the edited
    // copy.
    const auto run =
        TestSupport::Run(TestSupport::GameProgram(),
                         {"--headless", "--lang", "Portuguese", "--script", script.string(), "--out",
                          (dir / "shots").string()},
                         {.setEnv = {"TOVARO_ROOT=" + TestSupport::RepoRoot().string(),
                                     "TOVARO_DATA=" + data.string(), "TOVARO_STORE_HOST=" + server.Base()},
                          .unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY", "TOVARO_DATA_HOME"},
                          .stderrToStdout = true});
    EXPECT_NE(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("line 9: not in the language in use: 'PointsHud/Name' shows \"Zarle Points\""),
              std::string::npos)
        << run.out;
    const std::string named =
        "Text 244 is missing from the Portuguese language file; shown from the English file";
    // The second search starts one character after the first hit, so it finds any later repeat of
    // the message; npos there means it was logged exactly once.
    const auto first = run.out.find(named);
    ASSERT_NE(first, std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(named, first + 1), std::string::npos) << "named once";
}

TEST(LanguageOption, ALanguageWithoutAFileIsRefusedBeforeAnythingStarts) {
    const fs::path out = TestSupport::FreshTempDir("language-unknown");
    // No server is started, because the program is expected to end before it needs one. Stderr is
    // kept apart here, since the refusal is looked for in run.err.
    const auto run =
        TestSupport::Run(TestSupport::GameProgram(),
                         {"--headless", "--lang", "Klingon", "--frames", "5", "--out", out.string()},
                         {.setEnv = {"TOVARO_ROOT=" + TestSupport::RepoRoot().string()},
                          .unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY", "TOVARO_DATA_HOME"}});
    EXPECT_NE(run.code, 0);
    EXPECT_NE(run.err.find("Klingon"), std::string::npos) << run.err;
    // The message also has to list the languages that do exist, in this order.
    EXPECT_NE(run.err.find("English, Portuguese"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(out / "game.png")) << "no frame was run";
}
