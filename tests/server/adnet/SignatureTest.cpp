// HMAC-SHA256 signatures and the checks of a signed callback: signature, time window, missing fields.
#include "server/adnet/Signature.h"

#include <gtest/gtest.h>

using namespace Server;

namespace {

// Sign gives lower-case hex, while Verify takes the same digits in upper case too. The last check
// changes only the final character of the text, from ? to !, and the old signature no longer fits.
TEST(SignatureTest, MatchesTheStandardTestVector) {
    // RFC 4231, test case 2.
    EXPECT_EQ(Signature::Sign("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_TRUE(Signature::Verify("Jefe", "what do ya want for nothing?",
                                  "5BDCC146BF60754E6A042426089575C75A003F089D2739839DEC58B964EC3843"));
    EXPECT_FALSE(Signature::Verify("Jefe", "what do ya want for nothing!",
                                   "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"));
}

// The pairs go in as tx_id, device, campaign_id and come out sorted by name, so the signed text
// does not depend on the order in which the fields were listed.
TEST(SignatureTest, CanonicalTextIsInNameOrder) {
    EXPECT_EQ(Signature::Canonical({{"tx_id", "9"}, {"device", "d"}, {"campaign_id", "4"}}),
              "campaign_id=4&device=d&tx_id=9");
}

struct CallbackCase {
    const char* name;
    // Runs on the fields after they are signed, so an edit here leaves the old signature in place
    // unless the case signs again.
    std::function<void(std::map<std::string, std::string>&)> change;
    int64_t checkedAtMs;
    std::string errorHas; // empty: accepted
};

TEST(SignatureTest, ACallbackIsTakenOnlyWithItsSignatureInsideTheWindow) {
    // Milliseconds, while the ts field holds seconds: the "time moved" case writes 1800000001, one
    // second on. That is well inside the window, so only the signature can refuse it.
    const int64_t signedAt = 1'800'000'000'000;
    const CallbackCase cases[] = {
        {"as signed", [](auto&) {}, signedAt, ""},
        {"four minutes later", [](auto&) {}, signedAt + 240'000, ""},
        {"six minutes later", [](auto&) {}, signedAt + 360'000, "window"},
        {"six minutes early", [](auto&) {}, signedAt - 360'000, "window"},
        {"amount changed", [](auto& f) { f["device"] = "other"; }, signedAt, "signature"},
        {"time moved", [](auto& f) { f["ts"] = std::to_string(signedAt / 1000 + 1); }, signedAt, "signature"},
        {"field added", [](auto& f) { f["points"] = "1000"; }, signedAt, "signature"},
        {"no signature", [](auto& f) { f.erase("sig"); }, signedAt, "not signed"},
        {"no time", [](auto& f) { f.erase("ts"); }, signedAt, "not signed"},
        {"other key", [](auto& f) { f = Signature::Signed("another key", f, 1'800'000'000'000); }, signedAt,
         "signature"},
    };
    for (const auto& c : cases) {
        // Signed anew for each case, since the change edits the map in place and would otherwise
        // carry over into the next case.
        auto fields = Signature::Signed("the shared key", {{"device", "dev-1"}, {"tx_id", "t1"}}, signedAt);
        c.change(fields);
        const std::string error = Signature::CheckCallback("the shared key", fields, c.checkedAtMs);
        // Acceptance needs its own comparison: find("") matches at position 0 of any text, so the
        // search below would pass whatever the error said.
        if (c.errorHas.empty())
            EXPECT_EQ(error, "") << c.name;
        else
            EXPECT_NE(error.find(c.errorHas), std::string::npos) << c.name << ": " << error;
    }
}

} // namespace
