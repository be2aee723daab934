// Level files: good ones load, bad ones are refused with the file, the field and the reason.
#include "kit/core/LoadingManager.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

using namespace Kit;

namespace {

// A valid level; each bad case replaces one piece of it.
std::string Level(const std::string& top = R"("limitType": "MOVES", "limit": 20, "colorLimit": 4,)",
                  const std::string& grid = R"(". . . .", ". . . .", ". . . .")",
                  const std::string& targets = R"({"type": "COLLECT", "color": "r", "count": 10})",
                  const std::string& extra = "", const std::string& size = R"("maxRows": 3, "maxCols": 4,)") {
    // The pieces are joined as they are, so each brings its own commas: top and size end with one,
    // extra starts with one. Extra lands inside the board object, after the targets.
    return "{" + top + R"( "star1": 100, "star2": 200, "star3": 300, "fields": [{)" + size + R"( "grid": [)" +
           grid + R"(], "targets": [)" + targets + "]" + extra + "}]}";
}

// Changes the first occurrence. The text must contain it, because with npos as the position
// std::string::replace throws std::out_of_range.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

} // namespace

// An exit in the bottom row, an ingredient total and an ingredient target go together here, since
// the checks refuse an exit without an ingredient and ingredients without an exit. The B2 square
// gives the BLOCKS target something to count.
TEST(LoadingManager, LoadsAValidLevel) {
    const LevelLoad load = LoadingManager::LoadFromText(
        Level(R"("limitType": "TIME", "limit": 90, "colorLimit": 5, "enableMarmalade": true,)",
              R"("B2 . . .", ". X . .", ". . ._ .")",
              R"({"type": "INGREDIENTS", "count": 1}, {"type": "BLOCKS"})",
              R"(, "ingredients": {"total": 1})"),
        "Level_1.json");
    ASSERT_TRUE(load.ok()) << (load.errors.empty() ? "" : load.errors[0].Text());
    const LevelData& l = *load.level;
    EXPECT_EQ(l.limitType, LimitType::TIME);
    EXPECT_EQ(l.limit, 90);
    EXPECT_TRUE(l.enableMarmalade);
    ASSERT_EQ(l.fields.size(), 1u);
    EXPECT_EQ(l.fields[0].board.SquareAt(CellOf(0, 0)).hits, 2);
    EXPECT_EQ(l.fields[0].targets.size(), 2u);
    EXPECT_EQ(l.fields[0].ingredientsTotal, 1);
}

TEST(LoadingManager, RefusesBadFilesNamingFieldAndReason) {
    struct Row {
        const char* name;
        std::string text;
        const char* field;
        const char* reason;
    };
    const std::string moves = R"("limitType": "MOVES", "limit": 20, "colorLimit": 4,)";
    const std::string grid = R"(". . . .", ". . . .", ". . . .")";
    const std::string collect = R"({"type": "COLLECT", "color": "r", "count": 10})";
    // Each row spoils a valid level in one place. Colour limit 4 allows colours 0 to 3, so o,
    // which is 5, is never generated. The backslash-n in a raw string reaches the JSON parser as
    // an escape and becomes a line break inside one grid string, while the count of three strings
    // still fits. The squares > and < side by side feed each other, which makes the loop.
    const Row rows[] = {
        {"not JSON", "{\"limit\": ", "", "not valid JSON"},
        {"wrong type", Level(R"("limitType": "MOVES", "limit": "20", "colorLimit": 4,)"), "limit",
         "must be an integer"},
        {"unknown limit type", Level(R"("limitType": "LIVES", "limit": 20, "colorLimit": 4,)"), "limitType",
         "MOVES"},
        {"misspelt key", Level(moves + R"( "limt": 3,)"), "limt", "unknown field"},
        {"unknown item", Level(moves, R"(". q . .", ". . . .", ". . . .")"), "fields[0].grid[0]",
         "unknown square or item"},
        {"board over 12x12", Level(moves, grid, collect, "", R"("maxRows": 13, "maxCols": 4,)"),
         "fields[0].maxRows", "between 1 and 12"},
        {"row count differs", Level(moves, R"(". . . .")"), "fields[0].grid", "has 1 rows"},
        {"two rows in one string", Level(moves, R"(". . . .\n. . . .", ". . . .", ". . . .")"),
         "fields[0].grid[0]", "one row per string"},
        {"colour never generated", Level(moves, grid, R"({"type": "COLLECT", "color": "o", "count": 10})"),
         "fields[0].targets[0].color", "never generates colour 5"},
        {"exit without an ingredient", Level(moves, R"(". . . .", ". . . .", "._ . . .")"), "fields[0].grid",
         "exit but the board has no ingredient"},
        {"ingredients without an exit",
         Level(moves, grid, R"({"type": "INGREDIENTS", "count": 1})", R"(, "ingredients": {"total": 1})"),
         "fields[0].grid", "no exit"},
        {"more ingredients wanted than exist",
         Level(moves, R"(". . . .", ". . . .", "._ . . .")", R"({"type": "INGREDIENTS", "count": 3})",
               R"(, "ingredients": {"total": 2})"),
         "fields[0].targets[0].count", "needs 3 ingredients"},
        {"blocks target without blocks", Level(moves, grid, R"({"type": "BLOCKS"})"), "fields[0].targets[0]",
         "no block"},
        {"falling stars", Replace(Level(moves), R"("star2": 200)", R"("star2": 50)"), "star1", "must rise"},
        {"direction loop", Level(moves, R"(">. <. . .", ". . . .", ". . . .")"), "fields[0].grid[0] column 0",
         "loop"},
        {"covered board", Level(moves, R"("X X X X", ". . . .", ". . . .")"), "fields[0].grid",
         "no square generates"},
        {"no targets", Level(moves, grid, ""), "fields[0].targets", "non-empty"},
    };
    for (const Row& row : rows) {
        const LevelLoad load = LoadingManager::LoadFromText(row.text, "Level_9.json");
        EXPECT_FALSE(load.ok()) << row.name;
        bool found = false;
        for (const LevelError& e : load.errors) {
            EXPECT_EQ(e.file, "Level_9.json");
            // The field path must match exactly, the reason in part. One bad value can break more
            // than one check, as 13 rows declared over a grid of three may, so one match among the
            // errors is enough; all of them are printed if none fits.
            found = found || (e.field == row.field && e.reason.find(row.reason) != std::string::npos);
        }
        std::string all;
        for (const LevelError& e : load.errors)
            all += e.Text() + "\n";
        EXPECT_TRUE(found) << row.name << ":\n" << all;
    }
}

TEST(LoadingManager, LevelCountEndsAtTheFirstMissingFile) {
    const auto root = TestSupport::FreshTempDir("kit-level-count");
    EXPECT_EQ(LoadingManager::LevelCount(root), 0) << "no Levels folder";
    std::filesystem::create_directories(root / "Levels");
    // Numbers are counted from 1 up to the first gap: with 1, 2, 3 and 5 present the count is 3,
    // and adding 4 brings it to 5. The files hold an empty object, so the count goes by their
    // presence and not by whether they load.
    for (int n : {1, 2, 3, 5})
        std::ofstream(LoadingManager::LevelPath(root, n)) << "{}";
    EXPECT_EQ(LoadingManager::LevelCount(root), 3);
    std::ofstream(LoadingManager::LevelPath(root, 4)) << "{}";
    EXPECT_EQ(LoadingManager::LevelCount(root), 5);
}

TEST(LoadingManager, MissingFileIsAnError) {
    const LevelLoad load = LoadingManager::LoadForPlay(9999, TestSupport::FreshTempDir("kit-levels"));
    ASSERT_FALSE(load.ok());
    EXPECT_NE(load.errors[0].Text().find("Level_9999.json: cannot be read"), std::string::npos);
}

TEST(LoadingManager, EveryShippedLevelLoads) {
    const auto data = TestSupport::RepoRoot() / "data";
    // EXPECT lets the loop go on after a failure, so one run names each level that does not load.
    // The inner test keeps a failed load from being dereferenced.
    for (int n = 1; n <= 60; ++n) {
        const LevelLoad load = LoadingManager::LoadForPlay(n, data);
        EXPECT_TRUE(load.ok()) << "level " << n << ": " << (load.errors.empty() ? "" : load.errors[0].Text());
        if (load.ok()) {
            EXPECT_EQ(load.level->levelNumber, n);
        }
    }
}

TEST(LoadingManager, LevelCountWithAPackRunsOverTheBuiltInAndThePackLevelsTogether) {
    const auto root = TestSupport::FreshTempDir("kit-pack-count");
    std::filesystem::create_directories(root / "Levels");
    for (int n : {1, 2, 4})
        std::ofstream(LoadingManager::LevelPath(root, n)) << "{}";
    // The folder has 1, 2 and 4. Pack number 3 joins them into a run of four; 3, 5, 6 and 8 extend
    // it to 6, where the absence of 7 ends it.
    EXPECT_EQ(LoadingManager::LevelCount(root, {}), 2);
    EXPECT_EQ(LoadingManager::LevelCount(root, {3}), 4) << "the pack fills the gap";
    EXPECT_EQ(LoadingManager::LevelCount(root, {3, 5, 6, 8}), 6);
}

TEST(LoadingManager, LoadForPlayTakesThePacksRecordFirstAndPassesOverOneThatFailsItsChecks) {
    const auto data = TestSupport::RepoRoot() / "data";
    std::ifstream in(LoadingManager::LevelPath(data, 7));
    const std::string seven{std::istreambuf_iterator<char>(in), {}};
    // Acts as the pack: level 1 gets the text of level 7, level 2 gets valid JSON that is no
    // complete level, and other numbers have no record. The lambda holds seven by reference, so
    // the string must outlive it.
    const PackLevelSource pack = [&](int n) -> std::optional<std::string> {
        if (n == 1)
            return seven;
        if (n == 2)
            return std::string(R"({"limitType": "MOVES"})");
        return std::nullopt;
    };
    const LevelLoad one = LoadingManager::LoadForPlay(1, data, pack);
    ASSERT_TRUE(one.ok());
    EXPECT_TRUE(one.fromPack);
    EXPECT_EQ(one.level->levelNumber, 1) << "the number is the one asked for";
    // Comparing with built-in level 7 shows whose text was used, while the number still follows
    // the request.
    EXPECT_EQ(one.level->description, LoadingManager::LoadForPlay(7, data).level->description);

    // A refused pack record does not fail the load: the built-in level takes its place and the
    // reasons are kept in packErrors. With no record at all, as for level 3, packErrors stays
    // empty.
    const LevelLoad two = LoadingManager::LoadForPlay(2, data, pack);
    ASSERT_TRUE(two.ok());
    EXPECT_FALSE(two.fromPack);
    ASSERT_FALSE(two.packErrors.empty());
    EXPECT_NE(two.packErrors[0].Text().find("levels pack: Level_2"), std::string::npos)
        << two.packErrors[0].Text();

    const LevelLoad three = LoadingManager::LoadForPlay(3, data, pack);
    EXPECT_TRUE(three.ok());
    EXPECT_FALSE(three.fromPack);
    EXPECT_TRUE(three.packErrors.empty());
}
