/*
 * Checks a two-way dictionary that can be searched by key through Forward and by value through
 * Reverse. Add and Remove keep both views paired, while Set touches one view alone.
 */
#include "src/core/Map.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

namespace {

TEST(Map, PairsAreFoundFromBothSides) {
    Map<int, std::string> map;
    EXPECT_TRUE(map.Add(1, "one"));
    EXPECT_TRUE(map.Add(2, "two"));
    EXPECT_EQ(map.Forward[1], "one");
    EXPECT_EQ(map.Reverse["two"], 2);
    EXPECT_TRUE(map.Forward.Contains(2));
    EXPECT_FALSE(map.Reverse.Contains("three"));
    EXPECT_THROW((void)map.Forward[3], std::out_of_range);
}

TEST(Map, RemoveFromEitherSideTakesThePartner) {
    Map<int, std::string> map;
    map.Add(1, "one");
    map.Add(2, "two");
    EXPECT_TRUE(map.Remove(1));
    EXPECT_FALSE(map.Reverse.Contains("one"));
    // An explicit std::string selects removal by value, where the int above selected removal by
    // key.
    EXPECT_TRUE(map.Remove(std::string("two")));
    EXPECT_FALSE(map.Forward.Contains(2));
    EXPECT_FALSE(map.Remove(7));
    EXPECT_EQ(map.Count(), 0u);
}

TEST(Map, DuplicateKeyOnEitherSideIsRefusedWithoutHalfAdding) {
    Map<int, std::string> map;
    map.Add(1, "one");
    EXPECT_FALSE(map.Add(1, "uno"));
    // Key 9 is free but "one" is taken. Inserting into Forward before checking Reverse would leave
    // 9 behind.
    EXPECT_FALSE(map.Add(9, "one"));
    EXPECT_FALSE(map.Forward.Contains(9));
    EXPECT_EQ(map.Forward[1], "one");
    EXPECT_FALSE(map.Reverse.Contains("uno"));
}

TEST(Map, SetChangesOneViewOnlyAndEnumerationIsForward) {
    Map<int, std::string> map;
    map.Add(1, "one");
    map.Forward.Set(1, "eins");
    EXPECT_EQ(map.Forward[1], "eins");
    // After Set the views disagree: 1 gives "eins", while "one" still leads to 1.
    EXPECT_EQ(map.Reverse["one"], 1);
    EXPECT_FALSE(map.Reverse.Contains("eins"));
    map.Add(2, "two");
    std::map<int, std::string> seen(map.begin(), map.end());
    EXPECT_EQ(seen, (std::map<int, std::string>{{1, "eins"}, {2, "two"}}));
}

} // namespace
