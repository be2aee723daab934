// The rules of a self-validating input over PCRE2: matching anywhere, the empty-text rule, rewrites by every
// match and by UTF-16 length, and what happens on a bad pattern, a runaway match and invalid UTF-8.
#include "src/account/RegexInputRules.h"

#include <gtest/gtest.h>

using namespace Tovaro::Account;

namespace {

// Drives the input rules from tables of settings, texts and expected results, with no scene or
// input component. Settings are compiled first: success gives rules that validate and rewrite,
// failure gives an error text instead. Trouble met while matching is reported through an optional
// reason string, which must not repeat the edited text. The last test covers the UTF-16 count, the
// measure by which length entries are chosen.
struct ValidRow {
    const char* pattern;
    bool canNullOrEmpty;
    std::string text;
    bool valid;
};

TEST(RegexInputRules, ValidationMatchesAnywhereAndHonoursTheEmptyRule) {
    const ValidRow rows[] = {
        {"\\d{8}", false, "12345678", true},
        {"\\d{8}", false, "cep 12345678 ok", true}, // a match anywhere: the pattern did not anchor itself
        {"^\\d{8}$", false, "cep 12345678", false},
        {"^\\d{8}$", false, "12345678", true},
        {"^.*$", false, "", false}, // matches the empty text, yet empty is not allowed
        {"^.*$", true, "", true},
        {"^\\d+$", true, "", false}, // empty allowed, but the pattern must still match it
        {"^[A-Za-zÀ-ÿ ]+$", false, "José Ávila", true},
        {"^.{3}$", false, "ção", true}, // UTF mode: three characters, not five bytes
        {"^\\S+@\\S+\\.\\S+$", false, "ana@example.com", true},
        {"^\\S+@\\S+\\.\\S+$", false, "ana@example", false},
    };
    for (const ValidRow& row : rows) {
        auto rules = RegexInputRules::Compile({row.pattern, row.canNullOrEmpty});
        // Fatal, because the rules are dereferenced next and a failed compile holds none.
        ASSERT_TRUE(rules) << row.pattern << ": " << rules.ErrorText();
        EXPECT_EQ(rules->IsValid(row.text), row.valid) << "pattern " << row.pattern << " empty ok "
                                                       << row.canNullOrEmpty << " text '" << row.text << "'";
    }
}

struct RewriteRow {
    const char* name;
    // The rows leave the validation pattern empty; the loop fills it in before compiling.
    RegexInputSettings settings;
    std::string edited;
    std::string rewritten;
};

TEST(RegexInputRules, RewritesEveryMatchOrByLengthWithTheLastEntryWinning) {
    // An entry is a length, a replacement and a pattern. Ten digits split 2-4-4 and eleven split
    // 2-5-4, so 2134567890 becomes (21) 3456-7890 and 21987654321 becomes (21) 98765-4321.
    const std::vector<ReplaceText> phone = {{10, "($1) $2-$3", "^(\\d{2})(\\d{4})(\\d{4})$"},
                                            {11, "($1) $2-$3", "^(\\d{2})(\\d{5})(\\d{4})$"}};
    // Both entries apply to eleven units. $0 is the whole match, so a second entry working on the
    // first one's result would give "second:first"; the expected text shows that it starts from
    // the edited text.
    const std::vector<ReplaceText> twoOfEleven = {{11, "first", "^.*$"}, {11, "second:$0", "^.*$"}};
    const RewriteRow rows[] = {
        {"simple, every match", {"", false, ReplaceType::Simple, "-", "\\s+"}, "a b  c", "a-b-c"},
        {"simple, group references",
         {"", false, ReplaceType::Simple, "$1/$2/$3", "^(\\d{2})(\\d{2})(\\d{4})$"},
         "01022000",
         "01/02/2000"},
        {"simple, no match", {"", false, ReplaceType::Simple, "x", "\\d"}, "abc", "abc"},
        {"none", {"", false, ReplaceType::None, "x", "."}, "abc", "abc"},
        {"length 11 applies only its entry",
         {"", false, ReplaceType::Length, "", "", phone},
         "21987654321",
         "(21) 98765-4321"},
        {"length 10", {"", false, ReplaceType::Length, "", "", phone}, "2134567890", "(21) 3456-7890"},
        {"length 9 applies none", {"", false, ReplaceType::Length, "", "", phone}, "213456789", "213456789"},
        {"several entries of one length: the last wins, each from the edited text",
         {"", false, ReplaceType::Length, "", "", twoOfEleven},
         "12345678901",
         "second:12345678901"},
        // One character beyond the basic plane is two UTF-16 units: "😀" + 9 digits is 11 units.
        {"length counts UTF-16 units",
         {"", false, ReplaceType::Length, "", "", twoOfEleven},
         "😀123456789",
         "second:😀123456789"},
        {"eleven bytes are not eleven units",
         {"", false, ReplaceType::Length, "", "", twoOfEleven},
         "çççç123",
         "çççç123"},
    };
    for (const RewriteRow& row : rows) {
        RegexInputSettings settings = row.settings;
        // A validation pattern that compiles, so that only the rewrite settings decide the outcome
        // of a row.
        settings.regex = ".*";
        auto rules = RegexInputRules::Compile(settings);
        ASSERT_TRUE(rules) << row.name << ": " << rules.ErrorText();
        EXPECT_EQ(rules->Rewrite(row.edited), row.rewritten) << row.name;
    }
}

TEST(RegexInputRules, AnInvalidPatternFailsToCompileNamingWhichOne) {
    struct Row {
        RegexInputSettings settings;
        const char* names;
    };
    // An unclosed group, an unclosed character class and a broken group opening. In the last row
    // the first entry compiles, so the error has to carry index 1 and not just the name of the
    // list.
    const Row rows[] = {
        {{"^(\\d+$"}, "regex"},
        {{"x", false, ReplaceType::Simple, "", "[a-"}, "pattern"},
        {{"x", false, ReplaceType::Length, "", "", {{3, "", "ok"}, {4, "", "(?<"}}},
         "replaceTexts[1].pattern"},
    };
    for (const Row& row : rows) {
        auto rules = RegexInputRules::Compile(row.settings);
        ASSERT_FALSE(rules) << row.names;
        // rfind from position 0 finds the name only at the very start, so the error text has to
        // begin with it.
        EXPECT_EQ(rules.ErrorText().rfind(row.names, 0), 0u) << rules.ErrorText();
    }
}

TEST(RegexInputRules, ARunawayMatchOrInvalidUtf8IsNotValidAndTheReasonCarriesNoText) {
    auto rules = RegexInputRules::Compile({"^(a+)+$"});
    ASSERT_TRUE(rules);
    // The nested repeats can share out forty a's in a huge number of ways, and the "!" makes each
    // of them fail. The match has to be given up at a limit, which counts as not valid.
    const std::string runaway = std::string(40, 'a') + "!";
    std::string why;
    EXPECT_FALSE(rules->IsValid(runaway, &why));
    EXPECT_NE(why.find("limit"), std::string::npos) << why;
    EXPECT_EQ(why.find("aaaa"), std::string::npos);

    // Carries both a validation pattern and a rewrite, so the same broken text can be put through
    // IsValid and Rewrite.
    auto any = RegexInputRules::Compile({".*", false, ReplaceType::Simple, "x", "a"});
    ASSERT_TRUE(any);
    const std::string broken = "secret\xC3\x28";
    // Emptied before each further call, so that a reason left by an earlier one cannot satisfy the
    // next check.
    why.clear();
    EXPECT_FALSE(any->IsValid(broken, &why));
    EXPECT_NE(why.find("UTF-8"), std::string::npos) << why;
    EXPECT_EQ(why.find("secret"), std::string::npos);
    why.clear();
    // A rewrite that cannot run gives back the edited text unchanged, and the reason is the only
    // sign of it.
    EXPECT_EQ(any->Rewrite(broken, &why), broken);
    EXPECT_NE(why.find("UTF-8"), std::string::npos);
}

TEST(Utf16Length, CountsUnitsAndRefusesInvalidUtf8) {
    EXPECT_EQ(Utf16Length(""), 0);
    EXPECT_EQ(Utf16Length("abc"), 3);
    // Bytes, characters and units differ: "ção" is five bytes and three units, "€" three bytes and
    // one unit, and "😀" four bytes, one character and two units.
    EXPECT_EQ(Utf16Length("ção"), 3);
    EXPECT_EQ(Utf16Length("€"), 1);
    EXPECT_EQ(Utf16Length("😀"), 2);
    // A lead byte with nothing after it. Invalid text gives no count at all, which keeps it apart
    // from the 0 of an empty text.
    EXPECT_EQ(Utf16Length("\xC3"), std::nullopt);
    EXPECT_EQ(Utf16Length("\xC0\xAF"), std::nullopt);         // overlong
    EXPECT_EQ(Utf16Length("\xED\xA0\x80"), std::nullopt);     // a surrogate
    EXPECT_EQ(Utf16Length("\xF4\x90\x80\x80"), std::nullopt); // beyond U+10FFFF
}

} // namespace
