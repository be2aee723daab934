#include "src/shell/MapSwitcher.h"

#include "engine/resources/Resources.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using Tovaro::Shell::MapSwitcher;

namespace {

struct Row {
    const char* name;
    const char* content; // nullptr: no asset at all
    const char* error;   // a piece of the error text
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

class MapSwitcherTest : public ::testing::TestWithParam<Row> {
protected:
    void TearDown() override { Engine::Resources::SetRoot({}); }
};

} // namespace

TEST(MapSwitcherShipped, NamesTheGameScene) {
    Engine::Resources::SetRoot(TestSupport::RepoRoot() / "data");
    auto switcher = MapSwitcher::Load();
    ASSERT_TRUE(switcher) << switcher.ErrorText();
    EXPECT_EQ(switcher->GetMapSceneName(), "Game");
    Engine::Resources::SetRoot({});
}

TEST_P(MapSwitcherTest, ABadAssetIsAnErrorThatNamesIt) {
    const Row& row = GetParam();
    const std::filesystem::path root = TestSupport::FreshTempDir("mapswitcher");
    std::filesystem::create_directories(root / "Scriptable");
    if (row.content)
        std::ofstream(root / "Scriptable" / "MapSwitcher.json") << row.content;
    Engine::Resources::SetRoot(root);
    auto switcher = MapSwitcher::Load();
    ASSERT_FALSE(switcher);
    EXPECT_NE(switcher.ErrorText().find("Scriptable/MapSwitcher"), std::string::npos) << switcher.ErrorText();
    EXPECT_NE(switcher.ErrorText().find(row.error), std::string::npos) << switcher.ErrorText();
}

INSTANTIATE_TEST_SUITE_P(Assets, MapSwitcherTest,
                         ::testing::Values(Row{"Missing", nullptr, "not found"},
                                           Row{"NotJson", "{mapScene: Game", "not valid JSON"},
                                           Row{"NoField", R"({"map": "Game"})", "\"mapScene\""},
                                           Row{"Empty", R"({"mapScene": ""})", "\"mapScene\""},
                                           Row{"NotText", R"({"mapScene": 2})", "\"mapScene\""},
                                           Row{"NotAnObject", R"(["Game"])", "\"mapScene\""}),
                         [](const auto& info) { return std::string(info.param.name); });
