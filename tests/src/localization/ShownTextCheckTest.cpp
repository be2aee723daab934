// The language check of shown texts: whole texts, plural forms, pieces around values, numbers and the
// neutral words pass; another language's words, a word cut from a text and an unknown word fail.
#include "src/localization/ShownTextCheck.h"

#include <gtest/gtest.h>

namespace {

using Tovaro::Localization::ShownTextCheck;

const std::vector<std::string> portuguese = {
    "Nível", "{0} vida|{0} vidas", "Objetivo: {0}", "em {0}", "{0} x{1}",
    "Bomba", "Pontos Zarle",       "+{0}s",         ""};

struct Case {
    const char* shown;
    bool accepted;
};

} // namespace

TEST(ShownTextCheck, AcceptsOnlyTextsMadeOfTheLanguagesOwn) {
    const ShownTextCheck check(portuguese, {"Tovaro", "X"});
    const Case cases[] = {
        {"Nível 3", true},
        {"1 vida", true},
        {"5 vidas", true},
        {"Objetivo: 12\nem 5 vidas", true},
        {"Bomba x3", true},
        {"+30s", true},
        {"Pontos Zarle", true},
        {"Tovaro", true},
        {"X", true},
        {"+3", true},
        {"04:59", true},
        {"v1.0.0.1/01", true},
        {"", true},
        {"Level 3", false},
        {"Níveis", false},
        {"5 lives", false},
        {"Goal: 12", false},
        {"Pontos", false},
        {"Zarle", false},
        {"Tovaro Goal", false},
        {"Bombas", false},
        {"vidas Keep", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check.Accepts(c.shown), c.accepted) << '"' << c.shown << '"';
}

TEST(ShownTextCheck, ALongerTextIsTakenBeforeTheWordsInsideIt) {
    // "Pontos" alone is not a text, but the whole "Pontos Zarle" is, even with "Zarle" listed first.
    const ShownTextCheck check({"Zarle", "Pontos Zarle"}, {});
    EXPECT_TRUE(check.Accepts("Pontos Zarle"));
    EXPECT_FALSE(check.Accepts("Pontos"));
}
