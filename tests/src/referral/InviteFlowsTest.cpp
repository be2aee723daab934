// The invite components through the real engine on the virtual clock: the earlier flow's 24-hour window
// (also with a first-launch date that no longer reads), the programme's start date, the share message and
// link handed to the device, and the terms switch.
#include "engine/app/TestApplication.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/WallClock.h"
#include "src/referral/InviteFriends.h"
#include "src/referral/InviteManager.h"
#include "src/referral/InviteShare.h"
#include "src/referral/MainPainelInvite.h"
#include "src/referral/ModalManagerIndication.h"
#include "src/referral/ReferralPrefKeys.h"
#include "tests/support/LocalDataFixture.h"

#include <gtest/gtest.h>

using namespace Tovaro::Referral;
namespace K = Tovaro::ReferralPrefKeys;

namespace {

// Fixture for the invite components. The wall clock is frozen for each test, so time passes by the
// exact minutes a test adds, and the captured log is at hand for the lines a component writes
// about stored data it cannot read.
class InviteFlowsTest : public LocalDataFixture {
protected:
    void SetUp() override {
        LocalDataFixture::SetUp();
        // Set before any component exists, so a first-launch date recorded during a test counts
        // from this noon.
        Engine::WallClock::Set(*Engine::DateTime::Create(2026, 3, 1, 12, 0, 0));
    }
    void TearDown() override {
        Engine::WallClock::UseReal();
        LocalDataFixture::TearDown();
    }
    // One frame is run before returning, so the component has had its start and its first update;
    // the 24-hour test reads the stored first-launch date straight after this call.
    InviteFriends* Friends() {
        auto* f = Engine::CreateObject("InviteFriends")->AddComponent<InviteFriends>();
        app.Step(0.01f);
        return f;
    }
    Engine::TestApplication app;
    Engine::LogCapture log;
};

TEST_F(InviteFlowsTest, TheEarlierFlowsWindowClosesOnTheFirstFrameAtTwentyFourHours) {
    Friends();
    ASSERT_TRUE(Engine::PlayerPrefs::HasKey(K::DateFirstSession));
    // 23 * 60 + 59 = 1439 minutes, one short of the 1440 in a day, so the button must still be
    // enabled. The extra minute below reaches the limit and a single frame has to notice it.
    Engine::WallClock::Advance(Engine::TimeSpan::FromMinutes(23 * 60 + 59));
    app.Step(0.01f);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(K::InviteButtonDisabled));
    Engine::WallClock::Advance(Engine::TimeSpan::FromMinutes(1));
    app.Step(0.01f);
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey(K::InviteButtonDisabled));
}

TEST_F(InviteFlowsTest, AFirstLaunchDateThatNoLongerReadsClosesTheWindowWithALoggedLine) {
    // Both keys are stored before the component exists, so it meets them as leftovers of an
    // earlier run. The log line expected below quotes the stored text unchanged.
    Engine::PlayerPrefs::SetInt(K::IndicationVerification, 1);
    Engine::PlayerPrefs::SetString(K::DateFirstSession, "01.03.2026 12:00:00 nachm.");
    Friends();
    app.Step(0.01f);
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey(K::InviteButtonDisabled));
    EXPECT_TRUE(log.HasFragment("DateFirstSession \"01.03.2026 12:00:00 nachm.\" does not read as a date"));
}

TEST_F(InviteFlowsTest, WindowBoundaries) {
    // The rule is tested as a plain function of two dates, without a component or the clock. The
    // window includes its first instant, is open at 1439 minutes and is closed at exactly 24
    // hours.
    const auto first = *Engine::DateTime::Create(2026, 3, 1, 12, 0, 0);
    EXPECT_TRUE(InviteFriends::WindowOpenAt(first, first));
    EXPECT_TRUE(InviteFriends::WindowOpenAt(first, first.Add(Engine::TimeSpan::FromMinutes(24 * 60 - 1))));
    EXPECT_FALSE(InviteFriends::WindowOpenAt(first, first.Add(Engine::TimeSpan::FromHours(24))));
}

TEST_F(InviteFlowsTest, StartDateIsWrittenDayFirstAndEmptyWhenItDoesNotRead) {
    struct Case {
        std::optional<std::string> stored;
        std::string shown;
    };
    // Only the zero-padded year-month-day form is turned round: 2024-03-01 gives 01/03/2024, while
    // 2024-3-1 and a date already written day first give an empty text. The last row stands for no
    // status at all.
    const Case cases[] = {
        {"2024-03-01", "01/03/2024"}, {"2024-3-1", ""}, {"01/03/2024", ""}, {"", ""}, {std::nullopt, ""}};
    for (const Case& c : cases) {
        InviteManager::memberGetMember =
            c.stored ? std::optional(MemberGetMemberCheck{true, 1, *c.stored}) : std::nullopt;
        EXPECT_EQ(InviteManager::GetStartDate(), c.shown) << c.stored.value_or("(no status)");
    }
    // The status is a static member and would outlive this test, so it is emptied for whichever
    // test runs next.
    InviteManager::memberGetMember.reset();
}

TEST_F(InviteFlowsTest, TheShareMessageAndItsLinkReachTheDevice) {
    const std::string message = InviteShare::Message("REFER2345");
    EXPECT_NE(message.find("\n\n"), std::string::npos);
    // The code must be followed directly by a blank line, so that it ends its paragraph and
    // nothing is glued to it.
    EXPECT_NE(message.find("REFER2345\n\n"), std::string::npos);
    InviteShare::CopyToClipboard(message);
    EXPECT_EQ(device->clipboard, message);
    InviteShare::OpenWhatsApp("a b&c");
    ASSERT_EQ(device->openedUrls.size(), 1u);
    // The space becomes %20 and the ampersand %26. Left as it is, the ampersand would end the text
    // parameter and the message would arrive as "a b".
    EXPECT_EQ(device->openedUrls[0], "https://wa.me/send?text=a%20b%26c");
}

TEST_F(InviteFlowsTest, TheTermsShowUntilThePlayerContinuesOnce) {
    EXPECT_TRUE(MainPainelInvite::showTerms());
    MainPainelInvite::SetShowTerms(false);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(K::ShowTerms), "False");
    EXPECT_FALSE(MainPainelInvite::showTerms());
    // Stored behind the class's back: the next read has to follow the preference, not an answer
    // remembered from the call above.
    Engine::PlayerPrefs::SetString(K::ShowTerms, "True");
    EXPECT_TRUE(MainPainelInvite::showTerms());
}

TEST_F(InviteFlowsTest, TheReferralEntryShowsOnlyOnceTheRegistrationWasSent) {
    // The unregistered pass comes first, because the preference set in the second pass stays set.
    for (bool registered : {false, true}) {
        if (registered)
            Engine::PlayerPrefs::SetInt(K::SendRegisterInfoOk, 1);
        // The component is not handed this object; the test gives it just the name "Invite" to go
        // by, so the object is created before the frame in which the component starts.
        Engine::SceneObject* invite = Engine::CreateObject("Invite");
        Engine::CreateObject("Indication")->AddComponent<ModalManagerIndication>();
        app.Step(0.01f);
        EXPECT_EQ(invite->activeSelf(), registered);
        // Removed, with a frame run after it, so that the next pass does not start with two
        // objects of the same name.
        Engine::Destroy(invite);
        app.Step(0.01f);
    }
}

} // namespace
