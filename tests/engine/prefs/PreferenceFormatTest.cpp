// The preference file's text: which faults fail a whole file, which drop one entry, and what is said.
#include "engine/prefs/PreferenceFormat.h"

#include <gtest/gtest.h>

#include <string>

using Engine::PreferenceFormat;

namespace {

// Wraps the entries in a valid header, so that only the entry under test can be at fault. The text
// goes in as it is, without escaping.
std::string WithEntries(const std::string& entries) {
    return R"({"format":"tovaro-prefs","version":1,"entries":[)" + entries + "]}";
}

} // namespace

// There are two grades of fault. Broken text, a wrong header, an unknown type or a whole number
// beyond 32 bits fails the decode; a value of the wrong JSON kind costs only its own entry.
TEST(PreferenceFormat, EachFaultIsSaidInPlainWordsWithoutTheFileContent) {
    struct Row {
        const char* name;
        std::string text;
        // Empty when the text reads; else the reason.
        std::string fault;
        // Compared only in rows whose fault is empty, since a failed decode has no result to look
        // into.
        size_t dropped;
    };
    // Byte positions in the messages count from 1 and entries from 0: the NUL in the four-byte
    // text is at byte 4, while the first entry is entry 0. Texts with a NUL inside need an
    // explicit length, or the string would end there.
    const Row rows[] = {
        {"empty", "", "is empty", 0},
        {"blank", " \n\t", "holds only blank space", 0},
        {"zeroed", std::string(10, '\0'), "holds only NUL bytes (its content never reached the disk)", 0},
        {"a NUL inside", std::string("{\"a\0", 4),
         "holds NUL bytes, which a preference file never has (the first "
         "at byte 4)",
         0},
        {"cut off", R"({"format":"tovaro-p)", "ends too early: it was cut off after 19 bytes", 0},
        {"junk", "secret-value", "holds unreadable content (from byte 1)", 0},
        {"other JSON", R"({"hello":1})", "is not a preference file (it has no \"format\": \"tovaro-prefs\")",
         0},
        {"format of another kind", R"({"format":7})",
         "is not a preference file (it has no \"format\": \"tovaro-prefs\")", 0},
        {"other version", R"({"format":"tovaro-prefs","version":2,"entries":[]})",
         "is in a format version this game does not know", 0},
        {"no entries", R"({"format":"tovaro-prefs","version":1})", "has no list of entries", 0},
        {"type of another kind", WithEntries(R"({"key":"a","type":5,"value":1})"),
         "is damaged: entry 0 (\"a\") has an unknown type", 0},
        {"huge unsigned", WithEntries(R"({"key":"a","type":"int","value":18446744073709551615})"),
         "is damaged: entry 0 (\"a\") holds a whole number beyond the 32-bit range", 0},
        {"int as text",
         WithEntries(R"({"key":"a","type":"int","value":"secret"},{"key":"b","type":"int","value":2})"), "",
         1},
        {"float as a list", WithEntries(R"({"key":"a","type":"float","value":[1]})"), "", 1},
        {"string as a number", WithEntries(R"({"key":"a","type":"string","value":5})"), "", 1},
        {"Base64 as a number", WithEntries(R"({"key":"a","type":"string","value64":5})"), "", 1},
        {"float texts", WithEntries(R"({"key":"a","type":"float","value":"NaN"})"), "", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto decoded = PreferenceFormat::Decode(row.text);
        if (!row.fault.empty()) {
            ASSERT_FALSE(decoded.Ok());
            EXPECT_EQ(decoded.ErrorText(), row.fault);
            // The junk row and the text-for-int row both hold this word, so a message that quoted
            // its input would be caught.
            EXPECT_EQ(decoded.ErrorText().find("secret"), std::string::npos);
            continue;
        }
        ASSERT_TRUE(decoded.Ok()) << decoded.ErrorText();
        ASSERT_EQ(decoded->dropped.size(), row.dropped);
        // Each row that drops something drops key "a". The key must be absent from the entries,
        // not present with a default value.
        for (const auto& dropped : decoded->dropped) {
            EXPECT_EQ(dropped.key, "a");
            EXPECT_EQ(decoded->entries.count("a"), 0u);
            EXPECT_EQ(dropped.why.find("secret"), std::string::npos);
        }
    }
}

// 2.5 is neither rounded nor cut to an int: the entry goes, and its healthy neighbour stays.
TEST(PreferenceFormat, AWrongTypeNamesTheEntryAndWhatItHolds) {
    const auto decoded = PreferenceFormat::Decode(
        WithEntries(R"({"key":"x","type":"int","value":1},{"key":"Stars","type":"int","value":2.5})"));
    ASSERT_TRUE(decoded.Ok());
    ASSERT_EQ(decoded->dropped.size(), 1u);
    // The index is the position in the file's list, counting the entries that were read well.
    EXPECT_EQ(decoded->dropped[0].index, 1u);
    EXPECT_EQ(decoded->dropped[0].why,
              "entry 1 (\"Stars\") holds a fractional number where a whole number belongs");
    // std::get throws if the entry holds another type, so this checks the stored type as well as
    // the value.
    EXPECT_EQ(std::get<std::int32_t>(decoded->entries.at("x")), 1);
}

// Printable keys are shown in quotes. Otherwise only the length in bytes is told, and one line
// break is enough for that: "line\nbreak" counts 4 + 1 + 5 = 10.
TEST(PreferenceFormat, UnprintableKeysAreNotWrittenToTheLog) {
    EXPECT_EQ(PreferenceFormat::KeyForLog("OpenLevel"), "\"OpenLevel\"");
    EXPECT_EQ(PreferenceFormat::KeyForLog(std::string("\xfe\x01k", 3)),
              "(a key of 3 bytes that is not printable)");
    EXPECT_EQ(PreferenceFormat::KeyForLog("line\nbreak"), "(a key of 10 bytes that is not printable)");
}
