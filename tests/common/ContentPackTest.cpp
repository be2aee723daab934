/*
 * Builds a small pack in memory, reads it back, and then damages copies of it to see that the
 * reader refuses each one for the expected reason. Most damage rows write at fixed byte offsets,
 * so they depend on the names in TwoEntries and on their sorted order: a change to either moves
 * the index entries, and the offsets must follow. The other tests cover lookups, what the writer
 * refuses and how level names are spelt.
 */
#include "common/ContentPack.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

namespace {

namespace Pack = Common::ContentPack;

// Yields three entries despite its name, given out of name order, so the sorted index is the work
// of Write and not of the caller.
std::string TwoEntries() {
    return Pack::Write({{"Level_2", Pack::EntryKind::Level, R"({"b":2})"},
                        {"Level_1", Pack::EntryKind::Level, R"({"a":1})"},
                        {"Bonus", Pack::EntryKind::Template, R"({"type":"Sign"})"}})
        .Value();
}

// Overwrites four bytes in place, lowest byte first: 100000 is 0x000186A0 and becomes A0 86 01 00.
// The string must already reach at + 4, since nothing here grows it.
void PutU32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// Index entries start at 16, in name order: Bonus (5 bytes), Level_1 (7), Level_2 (7).
constexpr std::size_t kFirst = 16, kSecond = 16 + 12 + 5, kThird = kSecond + 12 + 7;

// One way to break a good pack. An index entry is 12 fixed bytes plus its name, which puts the
// entries that the rows aim at on 16, 33 (16 + 12 + 5) and 52 (33 + 12 + 7).
struct Hostile {
    const char* name;
    std::function<void(std::string&)> damage;
    const char* reason; // a part of the error text
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const Hostile& row, std::ostream* os) {
    *os << row.name;
}

class HostilePack : public ::testing::TestWithParam<Hostile> {};

} // namespace

TEST(ContentPack, WrittenEntriesReadBackByNameAndKind) {
    auto pack = Pack::Pack::Read(TwoEntries());
    ASSERT_TRUE(pack) << pack.ErrorText();
    EXPECT_EQ(pack->Entries().size(), 3u);
    EXPECT_EQ(pack->Find("Level_1", Pack::EntryKind::Level).value(), R"({"a":1})");
    EXPECT_EQ(pack->Find("Level_2", Pack::EntryKind::Level).value(), R"({"b":2})");
    EXPECT_EQ(pack->Find("Bonus", Pack::EntryKind::Template).value(), R"({"type":"Sign"})");
    EXPECT_FALSE(pack->Find("Bonus", Pack::EntryKind::Level)) << "a name is found only with its kind";
    EXPECT_FALSE(pack->Find("Level_3", Pack::EntryKind::Level));
    EXPECT_EQ(pack->LevelNumbers(), (std::vector<int>{1, 2}));
}

TEST(ContentPack, WriteRefusesWhatTheReaderWouldRefuse) {
    EXPECT_FALSE(Pack::Write({}));
    EXPECT_FALSE(Pack::Write({{"a", Pack::EntryKind::Level, "x"}, {"a", Pack::EntryKind::Level, "y"}}));
    EXPECT_FALSE(Pack::Write({{"../evil", Pack::EntryKind::Level, "x"}}));
    EXPECT_FALSE(Pack::Write({{"empty", Pack::EntryKind::Level, ""}}));
}

TEST(ContentPack, LevelNamesAreLevelAndPlainDecimal) {
    EXPECT_EQ(Pack::LevelEntryName(12), "Level_12");
    EXPECT_EQ(Pack::LevelNumberOf("Level_12"), 12);
    // Refused are a missing number, a leading zero, a trailing letter, a small first letter, a
    // sign and seven digits.
    for (const char* bad : {"Level_", "Level_012", "Level_1a", "level_1", "Level_-1", "Level_1234567"})
        EXPECT_FALSE(Pack::LevelNumberOf(bad)) << bad;
}

TEST_P(HostilePack, IsRefusedWithTheReason) {
    std::string bytes = TwoEntries();
    GetParam().damage(bytes);
    auto pack = Pack::Pack::Read(bytes);
    // Stops here when a damaged pack is accepted, since there would be no error text to compare.
    ASSERT_FALSE(pack);
    EXPECT_NE(pack.ErrorText().find(GetParam().reason), std::string::npos) << pack.ErrorText();
}

INSTANTIATE_TEST_SUITE_P(
    Reader, HostilePack,
    ::testing::Values(
        Hostile{"empty", [](std::string& b) { b.clear(); }, "not a content pack"},
        Hostile{"html", [](std::string& b) { b = "<!DOCTYPE html><html>sorry</html>"; },
                "not a content pack"},
        Hostile{"format", [](std::string& b) { PutU32(b, 4, 2); }, "pack format 2"},
        Hostile{"no entries", [](std::string& b) { PutU32(b, 8, 0); }, "entry count 0"},
        Hostile{"too many entries", [](std::string& b) { PutU32(b, 8, 100000); }, "entry count 100000"},
        Hostile{"index past the end", [](std::string& b) { PutU32(b, 12, 1u << 30); }, "does not fit"},
        Hostile{"unknown kind", [](std::string& b) { b[kFirst] = 9; }, "unknown kind 9"},
        Hostile{"reserved byte", [](std::string& b) { b[kFirst + 1] = 1; }, "reserved"},
        Hostile{"name too long", [](std::string& b) { b[kFirst + 2] = 127; }, "does not fit"},
        Hostile{"name with a slash", [](std::string& b) { b[kFirst + 12] = '/'; }, "name that is not"},
        Hostile{"offset inside the index", [](std::string& b) { PutU32(b, kFirst + 4, 0); }, "outside"},
        Hostile{"size past the end", [](std::string& b) { PutU32(b, kThird + 8, 1u << 20); }, "outside"},
        Hostile{"zero size", [](std::string& b) { PutU32(b, kThird + 8, 0); }, "outside"},
        Hostile{"same name twice",
                [](std::string& b) { b[kThird + 12 + 6] = '1'; }, // Level_2 renamed Level_1
                "given twice"},
        Hostile{"overlapping entries",
                [](std::string& b) {
                    // Takes the low two bytes of Level_1's data offset, enough for a pack this
                    // small, and gives Level_2 the same offset, so both entries claim the same
                    // bytes.
                    const std::uint32_t second = static_cast<unsigned char>(b[kSecond + 4]) |
                                                 (static_cast<unsigned char>(b[kSecond + 5]) << 8);
                    PutU32(b, kThird + 4, second);
                },
                "share bytes"},
        Hostile{"index longer than its entries",
                [](std::string& b) { PutU32(b, 12, static_cast<std::uint32_t>(kThird + 12 + 7 + 1 - 16)); },
                "outside"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter's name, so "name
        // with a slash" becomes name_with_a_slash.
        std::string name;
        for (char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });
