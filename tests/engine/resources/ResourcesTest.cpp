/*
 * Checks how resource names are turned into files under a data folder, and which names are
 * refused. The fixture builds a small folder tree in fresh temporary directories, points the
 * shared root of Resources at it, and resets that root after the test. The tests then load, probe
 * and list by name, so their expected values depend on the files written in SetUp.
 */
#include "engine/resources/Resources.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

using Engine::Resources;
namespace fs = std::filesystem;

namespace {
// Creates the parent folders first, because opening an ofstream does not create them. Binary mode
// keeps the bytes exactly as given, and the temporary stream is closed at the end of the
// statement, so the file is complete on return.
void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        outside = TestSupport::FreshTempDir("res-outside");
        root = TestSupport::FreshTempDir("res") / "data";
        Write(root / "URL Data.json", R"({"testMode": false})");
        // The content starts with a UTF-8 byte order mark, which must not stop the JSON from
        // parsing.
        Write(root / "Data" / "Language Settings.json", "\xEF\xBB\xBF{\"default\": \"English\"}");
        Write(root / "Levels" / "Level_12.json", R"({"level": 12})");
        // Not valid JSON, so loading Level_12 would fail if the .txt were chosen over the .json.
        Write(root / "Levels" / "Level_12.txt", "shadowed by the .json");
        Write(root / "Languages" / "Portuguese.json", "{}");
        Write(root / "Languages" / "English.txt", "{}");
        Write(root / "Languages" / "readme.md", "not a resource");
        Write(root / "notes.txt", "plain text");
        Write(root / "VersionSettings", "bare");
        Write(root / "Broken.json", R"({"a": [1, 2)");
        Write(outside / "secret.json", R"({"secret": 1})");
        // The link's own name lies inside the root; its target does not, which shows only once the
        // link is followed.
        fs::create_symlink(outside / "secret.json", root / "Link.json");
        Resources::SetRoot(root);
    }
    // The root belongs to Resources, not to the fixture, so it would otherwise carry over into the
    // next test.
    void TearDown() override { Resources::SetRoot(""); }
    fs::path root, outside;
};
} // namespace

TEST_F(ResourcesTest, NamesFindJsonThenTextThenBareFiles) {
    EXPECT_EQ((*Resources::LoadJson("URL Data"))["testMode"], false);
    EXPECT_EQ((*Resources::LoadJson("Data/Language Settings"))["default"], "English");
    EXPECT_EQ((*Resources::LoadJson("Levels/Level_12"))["level"], 12);
    EXPECT_EQ(*Resources::LoadText("notes"), "plain text");
    EXPECT_EQ(*Resources::LoadText("VersionSettings"), "bare");
    EXPECT_EQ(*Resources::LoadText("notes.txt"), "plain text");
    EXPECT_TRUE(Resources::Exists("Levels/Level_12"));
    EXPECT_FALSE(Resources::Exists("Levels/Level_13"));
    // A folder is not a resource, even though the path exists.
    EXPECT_FALSE(Resources::Exists("Levels"));
}

TEST_F(ResourcesTest, MissingCorruptAndEscapingNamesGiveClearErrors) {
    struct Case {
        const char* name;
        const char* fragment;
    };
    const Case cases[] = {
        {"Levels/Level_99", "Resource \"Levels/Level_99\" not found"},
        {"Broken", "Resource \"Broken\" is not valid JSON"},
        {"../res-outside/secret", "leaves the data folder"},
        {"Levels/../../x", "leaves the data folder"},
        {"/etc/passwd", "is absolute"},
        {"Levels\\Level_12", "backslash"},
        {"", "empty"},
        {"Link", "leads outside the data folder"},
    };
    for (const auto& c : cases) {
        auto loaded = Resources::LoadJson(c.name);
        ASSERT_FALSE(loaded.Ok()) << c.name;
        // Compares a fragment, so the rest of the message can change freely.
        EXPECT_NE(loaded.ErrorText().find(c.fragment), std::string::npos)
            << c.name << ": " << loaded.ErrorText();
        // A damaged file still exists; only its content is wrong.
        EXPECT_EQ(Resources::Exists(c.name), std::string(c.name) == "Broken") << c.name;
    }
    // The explicit length 7 keeps the embedded NUL and the x after it. Without it the name would
    // end at "notes", which loads.
    EXPECT_FALSE(Resources::LoadText(std::string("notes\0x", 7)).Ok());
}

TEST_F(ResourcesTest, ListGivesSortedLoadableNames) {
    auto names = Resources::List("Languages");
    ASSERT_TRUE(names.Ok()) << names.ErrorText();
    // Names come back with the folder in front and without extension, ready to pass to LoadJson;
    // readme.md is left out.
    EXPECT_EQ(*names, (std::vector<std::string>{"Languages/English", "Languages/Portuguese"}));
    for (const auto& name : *names)
        EXPECT_TRUE(Resources::LoadJson(name).Ok()) << name;
    EXPECT_FALSE(Resources::List("Nothing").Ok());
    EXPECT_FALSE(Resources::List("..").Ok());
}

TEST_F(ResourcesTest, DefaultRootFollowsTheEnvironment) {
    ::setenv("TOVARO_DATA", root.c_str(), 1);
    // Must follow the change to the environment, since the root is expected to come from the
    // variable.
    Resources::SetRoot("");
    EXPECT_EQ(Resources::Root(), root);
    ::unsetenv("TOVARO_DATA");
    Resources::SetRoot("");
    EXPECT_EQ(Resources::Root().filename(), "data");
}
