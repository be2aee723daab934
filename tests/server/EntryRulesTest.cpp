// Which ledger types book once per device, which are refused, and the amount ranges per prefix.
#include "server/ledger/EntryRules.h"

#include <gtest/gtest.h>

using namespace Server;

namespace {

// Checks the classification of ledger types and the amount limits directly on EntryRules, with no
// server or database. Check finds the rule for a type, and its result is handed to CheckAmount,
// which tests as true when the amount is refused. Rule sets come from the defaults or from JSON,
// where a failure yields no rules and a message in the error argument. The constant holds 32 hex
// digits in both letter cases, the suffix that several cases share.
const std::string kHash = "0123456789abcdef0123456789ABCDEF";

struct TypeCase {
    std::string type;
    bool accepted;
    bool once;
    // Set just for a plain number after the prefix: level_12 gives 12, while level_ followed by a
    // hash gives none.
    std::optional<int64_t> level;
};

TEST(EntryRulesTest, ClassifiesTheGameTypes) {
    EntryRules rules = EntryRules::Defaults();
    // Pairs to compare: pix_transfer_ with a hash books once, but pix_transfer_manual has no hash
    // and may book repeatedly. A bare level_ is refused although its prefix is known.
    const TypeCase cases[] = {
        {"level_12", true, true, 12},
        {"level_" + kHash, true, true, std::nullopt},
        {"daily_challenge_77", true, true, std::nullopt},
        {"offerwall_42", true, true, std::nullopt},
        {"i_was_indicated_ABC123", true, true, std::nullopt},
        {"i_was_indicated_ABC123_BR", true, true, std::nullopt},
        {"i_indicated_dev-1_BR", true, true, std::nullopt},
        {"pix_transfer_" + kHash, true, true, std::nullopt},
        {"paypal_" + kHash, true, true, std::nullopt},
        {"inter_paypal_" + kHash, true, true, std::nullopt},
        {"pix_transfer_manual", true, false, std::nullopt},
        {"level_", false, false, std::nullopt},
        {"bonus_10", false, false, std::nullopt},
        {"operator_credit", false, false, std::nullopt},
        {"", false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        TypeCheck check = rules.Check(c.type);
        EXPECT_EQ(check.rule != nullptr, c.accepted) << c.type;
        if (!c.accepted) {
            EXPECT_NE(check.error.find("unknown ledger type"), std::string::npos) << c.type;
            // A refused type has no rule, so its once flag and level are not compared.
            continue;
        }
        EXPECT_EQ(check.once, c.once) << c.type;
        EXPECT_EQ(check.level, c.level) << c.type;
    }
}

TEST(EntryRulesTest, HashSuffixMustStandAlone) {
    EXPECT_TRUE(EntryRules::EndsInHash("x_" + kHash));
    // Only 31 digits, one short of a hash.
    EXPECT_FALSE(EntryRules::EndsInHash("x_" + kHash.substr(1)));
    EXPECT_FALSE(EntryRules::EndsInHash("x_ab" + kHash)); // the tail of a longer hex run
    // The right length, but g is not a hex digit.
    EXPECT_FALSE(EntryRules::EndsInHash("x_" + kHash.substr(0, 31) + "g"));
}

TEST(EntryRulesTest, AmountsOutsideThePrefixRangeAreRefused) {
    EntryRules rules = EntryRules::Defaults();
    TypeCheck level = rules.Check("level_3");
    // False means accepted here: 3 points for a level pass, while 11 and -3 fall outside the
    // range.
    EXPECT_FALSE(rules.CheckAmount(level, 3));
    EXPECT_TRUE(rules.CheckAmount(level, 11));
    EXPECT_TRUE(rules.CheckAmount(level, -3));
    TypeCheck pix = rules.Check("pix_transfer_" + kHash);
    EXPECT_FALSE(rules.CheckAmount(pix, -500));
    EXPECT_TRUE(rules.CheckAmount(pix, 500)); // a transfer can never credit
}

TEST(EntryRulesTest, ReadsRulesFromJsonAndNamesTheBadRule) {
    std::string error;
    auto rules =
        EntryRules::FromJson(R"({"rules":[{"prefix":"level_","min":0,"max":5,"once":true}]})", error);
    ASSERT_TRUE(rules) << error;
    EXPECT_TRUE(rules->Check("level_1").once);
    // Accepted by the defaults but missing from this JSON, so parsed rules stand alone.
    EXPECT_FALSE(rules->Check("offerwall_1").rule);
    EXPECT_FALSE(EntryRules::FromJson(R"({"rules":[{"prefix":"a_","min":5,"max":1}]})", error));
    // Rules are numbered from 0, so the first one in the list is named "rule 0".
    EXPECT_NE(error.find("rule 0"), std::string::npos);
    EXPECT_FALSE(EntryRules::FromJson("not json", error));
    // A string in place of a boolean is an error and is not converted.
    EXPECT_FALSE(EntryRules::FromJson(R"({"rules":[{"prefix":"a_","min":1,"max":5,"once":"yes"}]})", error));
    EXPECT_NE(error.find("\"once\""), std::string::npos) << error;
    // The minimum is below the maximum here, so the refusal shows that the size of a limit is
    // bounded too.
    EXPECT_FALSE(EntryRules::FromJson(R"({"rules":[{"prefix":"a_","min":1,"max":99999999999}]})", error));
}

} // namespace
