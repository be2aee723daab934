// The shipped scripts as their headers tell a person to run them: every one names its `./tovaro play` line
// and what it needs, and the shell showcase ones pass through the game program itself, which loads no
// scene for them, against the real server on loopback.
#include "tests/support/ChildProcess.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The comment lines before the first command.
std::vector<std::string> Header(const fs::path& script) {
    // A script that can't be opened gives no lines, so the header test then reports both its play
    // line and its needs as missing.
    std::ifstream in(script);
    std::vector<std::string> lines;
    // rfind with position 0 can only match the first character, so the header ends at the first
    // line that doesn't start with '#', an empty line included.
    for (std::string line; std::getline(in, line) && line.rfind('#', 0) == 0;)
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(ShippedScripts, EachHeaderNamesItsPlayLineAndWhatItNeeds) {
    int scripts = 0;
    for (const auto& entry : fs::directory_iterator(TestSupport::RepoRoot() / "data" / "scripts")) {
        if (entry.path().extension() != ".script")
            continue;
        ++scripts;
        const std::string name = entry.path().filename().string();
        const std::string play = "./tovaro play --headless";
        const std::string script = "--script data/scripts/" + name;
        // Both halves of the play line must stand on one header line, but not next to each other:
        // options such as --lang may come between them.
        bool runs = false, needs = false;
        for (const auto& line : Header(entry.path())) {
            runs = runs || (line.find(play) != std::string::npos && line.find(script) != std::string::npos);
            needs = needs || line.find("Needs") != std::string::npos;
        }
        EXPECT_TRUE(runs) << name << ": no header line with '" << play << " ... " << script << "'";
        EXPECT_TRUE(needs) << name << ": the header does not say what it needs";
    }
    // An empty directory would pass the loop without a single check, so a floor on the count makes
    // that fail.
    EXPECT_GE(scripts, 9);
}

namespace {

struct Row {
    const char* script;
    std::vector<std::string> options; // besides --headless, --script and --out, as the header says
    // Empty when the script needs nothing set. Otherwise it runs before the game starts and must
    // exit with 0, or the case ends there. OnDatabase adds the --db option, so the rows leave it
    // out.
    std::vector<std::string> before;  // a `tovaro ctl` line the header runs first, on the server's database
    std::vector<std::string> after;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Row.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.script;
}

class ShellScripts : public ::testing::TestWithParam<Row> {};

// Takes the list by value, so the parameter shared by the suite isn't changed by the two added
// arguments.
std::vector<std::string> OnDatabase(std::vector<std::string> ctl, const fs::path& db) {
    ctl.push_back("--db");
    ctl.push_back(db.string());
    return ctl;
}

} // namespace

TEST_P(ShellScripts, PassThroughTheGameProgramAsTheirHeaderSays) {
    const Row& row = GetParam();
    TestSupport::ServerProcess server;
    ASSERT_TRUE(server.Started()) << server.Output();
    if (!row.before.empty()) {
        const auto ctl = TestSupport::RunCtl(OnDatabase(row.before, server.Database()));
        ASSERT_EQ(ctl.code, 0) << ctl.err;
    }
    const fs::path dir = TestSupport::FreshTempDir("shipped-script");
    std::vector<std::string> arguments = {"--headless"};
    arguments.insert(arguments.end(), row.options.begin(), row.options.end());
    for (const std::string& a :
         {std::string("--script"), (TestSupport::RepoRoot() / "data" / "scripts" / row.script).string(),
          std::string("--out"), (dir / "shots").string()})
        arguments.push_back(a);
    // The store host points the game at this case's own server. The display variables are removed
    // so that no window system is used, and TOVARO_DATA_HOME so that a value from the caller's
    // shell doesn't reach the game. Both output streams land in run.out for the failure message.
    const auto run = TestSupport::Run(
        TestSupport::GameProgram(), arguments,
        {.setEnv = {"TOVARO_ROOT=" + TestSupport::RepoRoot().string(), "TOVARO_STORE_HOST=" + server.Base()},
         .unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY", "TOVARO_DATA_HOME"},
         .stderrToStdout = true});
    // Doesn't end the test on failure, so the row's closing command still runs after a script that
    // didn't pass.
    EXPECT_EQ(run.code, 0) << row.script << "\n" << run.out;
    if (!row.after.empty()) {
        EXPECT_EQ(TestSupport::RunCtl(OnDatabase(row.after, server.Database())).code, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, ShellScripts,
    ::testing::Values(Row{"ui-shell-connection.script", {"--lang", "Portuguese"}, {}, {}},
                      Row{"ui-shell-loading.script", {}, {}, {}},
                      Row{"ui-shell-modal.script", {"--lang", "Portuguese"}, {}, {}},
                      Row{"ui-shell-status.script",
                          {},
                          {"server", "status", "set", "maintenance", "--title", "Manutenção programada",
                           "--text", "Voltamos às 14h."},
                          {"server", "status", "clear"}}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter name, so the dot
        // and the dashes have to go: "ui-shell-modal.script" is cut to "ui-shell-modal" and
        // becomes "UiShellModal". Two rows may not end in the same name.
        std::string name = info.param.script;
        name = name.substr(0, name.find('.'));
        std::string out;
        bool upper = true;
        for (char c : name) {
            if (c == '-') {
                upper = true;
                continue;
            }
            // The arithmetic holds for lower-case ASCII letters only, so a script name needs one
            // at its start and after each dash.
            out += upper ? static_cast<char>(c - 'a' + 'A') : c;
            upper = false;
        }
        return out;
    });
