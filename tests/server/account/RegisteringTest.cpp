// Registration rules on a real store: the mail and its link, a single-use expiring confirmation, a new
// address that resets it, the daily caps, and the check other rooms ask.
#include "server/account/Registering.h"
#include "server/account/ConfirmationTokens.h"
#include "server/account/EmailConfirmation.h"
#include "server/account/OutboxMailer.h"
#include "server/clock/Clock.h"
#include "server/store/Store.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

using namespace Server;
using Outcome = ConfirmationTokens::Outcome;

namespace {

// Every case passes its times explicitly, counted from this one, so expiry does not depend on the
// real clock.
constexpr int64_t kNow = 1772366400000; // 2026-03-01T12:00:00Z
constexpr int64_t kHour = 3600 * 1000;

class RegisteringTest : public testing::Test {
protected:
    // A new directory for each case gives it an empty database, so tokens and mail counts of one
    // case cannot reach another. The site host set here is the start of the link expected in the
    // mail.
    void SetUp() override {
        StoreConfig config;
        config.sqlitePath = (TestSupport::FreshTempDir("registering") / "server.db").string();
        store = Store::Open(config);
        settings.siteHost = "http://127.0.0.1:8765/site";
    }
    // Varies just the device and the address; the remaining fields hold values that pass the field
    // checks.
    Registrations::Registration Of(const std::string& device, const std::string& email) {
        return {device, "Ana Silva", email, "00000000", "01/02/2000", "F"};
    }
    // The caller chooses the token, so a case knows which link it will open later. The outcome
    // leaves the write job through a captured reference.
    Registering::Outcome Register(const Registrations::Registration& r, const std::string& token,
                                  int64_t now = kNow) {
        Registering::Outcome out;
        store->Write(
            [&](SqlConnection& c) { out = Registering::Register(c, mailer, settings, r, token, now); });
        return out;
    }
    // Stands for a player following the link. Redeeming changes the stored token, so it runs as a
    // write and not as a read.
    ConfirmationTokens::Outcome Open(const std::string& token, int64_t now) {
        ConfirmationTokens::Redeemed out;
        store->Write([&](SqlConnection& c) { out = ConfirmationTokens::Redeem(c, token, now); });
        return out.outcome;
    }
    bool Confirmed(const std::string& device) {
        return store->Read([&](SqlConnection& c) { return Account::IsEmailConfirmed(c, device); });
    }
    // The outbox mailer's messages are read back from the same store, so a case can inspect them
    // without a mail server. Without an address the list covers all of them.
    std::vector<StoredMail> Mails(std::optional<std::string> to = {}) {
        return store->Read([&](SqlConnection& c) { return OutboxMailer::List(c, to); });
    }

    std::unique_ptr<Store> store;
    AccountSettings settings;
    OutboxMailer mailer;
};

// Both tokens are 32 hexadecimal digits, and they differ so that a case can tell an older link
// from a newer one.
const std::string kTokenA = "0123456789abcdef0123456789abcdef";
const std::string kTokenB = "fedcba9876543210fedcba9876543210";

TEST_F(RegisteringTest, TheMailCarriesTheLinkAndTheLinkConfirmsOnce) {
    auto out = Register(Of("dev-1", "ana@example.com"), kTokenA);
    EXPECT_TRUE(out.mailed);
    auto mails = Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].mail.to, "ana@example.com");
    EXPECT_EQ(mails[0].mail.link, "http://127.0.0.1:8765/site/email/confirm?token=" + kTokenA);
    EXPECT_NE(mails[0].mail.body.find(mails[0].mail.link), std::string::npos);
    EXPECT_FALSE(Confirmed("dev-1"));

    EXPECT_EQ(Open(kTokenA, kNow + kHour), Outcome::Confirmed);
    EXPECT_TRUE(Confirmed("dev-1"));
    // A spent token is told apart from one that was not issued: Used here, Unknown below, and a
    // malformed string is answered as Unknown too.
    EXPECT_EQ(Open(kTokenA, kNow + 2 * kHour), Outcome::Used);
    EXPECT_EQ(Open(kTokenB, kNow), Outcome::Unknown);
    EXPECT_EQ(Open("not a token", kNow), Outcome::Unknown);
    // Only the hash is kept: the token itself is nowhere in the table.
    auto stored =
        store->Read([](SqlConnection& c) { return c.Query("SELECT token_hash FROM account_tokens"); });
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_NE(stored[0].Text(0), kTokenA);
}

TEST_F(RegisteringTest, ALinkExpiresAfterTheSetHours) {
    settings.confirmHours = 48;
    Register(Of("dev-1", "ana@example.com"), kTokenA);
    // The end of the period is exclusive: at exactly 48 hours the link is already too late, and
    // opening it must leave the address unconfirmed.
    EXPECT_EQ(Open(kTokenA, kNow + 48 * kHour), Outcome::Expired);
    EXPECT_FALSE(Confirmed("dev-1"));
    // Registering the same unconfirmed address again starts a new period from this call. The new
    // link therefore works up to kNow + 96 hours less one millisecond, which the next line opens
    // it at.
    Register(Of("dev-1", "ana@example.com"), kTokenB, kNow + 48 * kHour);
    EXPECT_EQ(Open(kTokenB, kNow + 48 * kHour + 48 * kHour - 1), Outcome::Confirmed);
}

TEST_F(RegisteringTest, ANewAddressResetsTheConfirmationAndOldLinksConfirmNothing) {
    Register(Of("dev-1", "ana@example.com"), kTokenA);
    Register(Of("dev-1", "bia@example.com"), kTokenB);
    // Token A is still within its time, but it was mailed to the former address. Accepting it
    // would confirm an address whose owner has not opened a link.
    EXPECT_EQ(Open(kTokenA, kNow), Outcome::Superseded);
    EXPECT_FALSE(Confirmed("dev-1"));
    EXPECT_EQ(Open(kTokenB, kNow), Outcome::Confirmed);
    EXPECT_TRUE(Confirmed("dev-1"));

    // The same confirmed address again: nothing to mail, still confirmed.
    const size_t before = Mails().size();
    auto again = Register(Of("dev-1", "bia@example.com"), "11111111111111111111111111111111");
    EXPECT_TRUE(again.alreadyConfirmed);
    EXPECT_EQ(Mails().size(), before);
    EXPECT_TRUE(Confirmed("dev-1"));

    // A change of letter case is a new address.
    Register(Of("dev-1", "Bia@example.com"), "22222222222222222222222222222222");
    // Confirmation compares the address exactly, letter case included, whereas the daily cap below
    // ignores case.
    EXPECT_FALSE(Confirmed("dev-1"));
    EXPECT_FALSE(Confirmed("dev-unknown"));
}

TEST_F(RegisteringTest, MailsAreCappedPerAddressAndPerDeviceInADay) {
    settings.mailsPerAddressPerDay = 2;
    settings.mailsPerDevicePerDay = 3;
    // 31 letters and one digit give 32 characters like the other tokens; the modulo keeps the
    // number to a single digit.
    auto token = [](int i) { return std::string(31, 'a') + std::to_string(i % 10); };
    EXPECT_TRUE(Register(Of("dev-1", "ana@example.com"), token(1)).mailed);
    EXPECT_TRUE(Register(Of("dev-2", "ANA@example.com"), token(2)).mailed);
    // A third mail to the address, whatever the letter case or the device: held back.
    auto third = Register(Of("dev-3", "ana@EXAMPLE.com"), token(3));
    EXPECT_FALSE(third.mailed);
    EXPECT_TRUE(third.suppressed);

    // A different address each time keeps the address cap of 2 out of play, so the fourth
    // registration can be held back just by the device cap of 3.
    EXPECT_TRUE(Register(Of("dev-9", "a1@example.com"), token(4)).mailed);
    EXPECT_TRUE(Register(Of("dev-9", "a2@example.com"), token(5)).mailed);
    EXPECT_TRUE(Register(Of("dev-9", "a3@example.com"), token(6)).mailed);
    EXPECT_TRUE(Register(Of("dev-9", "a4@example.com"), token(7)).suppressed);
    // Two mails to the shared address and three from dev-9; the two that were held back leave
    // nothing in the outbox.
    EXPECT_EQ(Mails().size(), 5u);
    // The registration itself is stored even when its mail is held back.
    auto stored = store->Read([](SqlConnection& c) { return Registrations::Get(c, "dev-9"); });
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->email, "a4@example.com");
}

TEST(RegisteringCheck, NamesTheFirstFieldThatFails) {
    struct Row {
        Registrations::Registration registration;
        const char* error; // the start of the error, or "" when valid
    };
    // In the failing rows the fields after the expected one are mostly bad as well, so a row
    // passes only if the checks run in the order name, email, postal code, birth date, gender.
    const Row rows[] = {
        {{"d", "Ana", "ana@example.com", "00000000", "01/02/2000", "M"}, ""},
        {{"d", "", "bad", "1", "x", "X"}, "name:"},
        {{"d", "Ana", "bad", "1", "x", "X"}, "email:"},
        {{"d", "Ana", "ana@example.com", "1", "x", "X"}, "postal_code:"},
        {{"d", "Ana", "ana@example.com", "00000000", "x", "X"}, "birth_date:"},
        {{"d", "Ana", "ana@example.com", "00000000", "01/02/2000", "X"}, "gender:"},
    };
    for (const Row& row : rows) {
        auto error = Registering::Check(row.registration, kNow);
        // Valid rows need their own branch: every string starts with an empty prefix, so the
        // comparison below would pass whatever the error was. The error is dereferenced only when
        // the expectation fails, which is when there is one.
        if (std::string(row.error).empty())
            EXPECT_FALSE(error) << *error;
        else
            EXPECT_EQ(error.value_or("").rfind(row.error, 0), 0u) << error.value_or("(valid)");
    }
}

} // namespace
