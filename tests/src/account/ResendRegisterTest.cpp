// The resend button's countdown on a fixed wall clock: it survives closing the panel and a restart, ends
// after its time, and a start that cannot be read or lies in the future never locks the button for ever.
#include "src/account/ResendRegister.h"
#include "engine/culture/Culture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/account/AccountPrefKeys.h"
#include "tests/support/EarningFixture.h"

#include <gtest/gtest.h>

using Engine::DateTime;
using Engine::TimeSpan;
using Engine::WallClock;
using Velmaro::Manager::Modals::ResendRegister;
namespace Keys = Tovaro::Account::AccountPrefKeys;

namespace {

// Drives the resend panel on a wall clock that moves only when a test advances it, so the lock's
// length can be checked to the second. Build composes the hidden panel, Show opens it, Press fires
// the resend button, and Pass moves the clock and then steps frames so that the components notice.
// What links one Build to the next is the start time saved in PlayerPrefs, which is how the tests
// play a restart. Build overwrites the fixture's pointers, so they refer to the latest panel.
class ResendRegisterTest : public EarningFixture {
protected:
    void SetUp() override {
        EarningFixture::SetUp();
        WallClock::Set(DateTime::Create(2026, 3, 1, 12, 0, 0).Value());
        Build();
    }
    void TearDown() override {
        // The clock set in SetUp is static and would outlast this test, so the real one is put
        // back for whatever runs next.
        WallClock::UseReal();
        EarningFixture::TearDown();
    }
    // The panel as a scene composes it, hidden; a second call is the next start of the app.
    void Build() {
        form = Engine::CreateObject("Form");
        form->SetActive(false);
        panel = Engine::CreateObject("Verify");
        panel->SetActive(false);
        Engine::SceneObject* countdown = Engine::CreateObject("Countdown", panel);
        text = countdown->AddComponent<Engine::Text>();
        timer = countdown->AddComponent<Velmaro::Timer::Timer>();
        timer->timeText = text;
        button = Engine::CreateObject("SendAgain", panel)->AddComponent<Engine::Button>();
        resend = panel->AddComponent<ResendRegister>();
        resend->timer = timer;
        resend->resendButton = button;
        resend->registerFormModal = form;
        // These fields are filled while the panel is still inactive, so the first Show finds the
        // timer, button, form and the 60 second length in place.
        resend->timeRemaining = 60;
    }
    void Show() {
        panel->SetActive(true);
        Frames(2);
    }
    void Press() { button->onClick.Invoke(); }
    // Advancing the clock alone runs no component; the frames afterwards let the panel and timer
    // read the new time.
    void Pass(double seconds) {
        WallClock::Advance(TimeSpan::FromSeconds(seconds));
        Frames(2);
    }
    Engine::SceneObject *form = nullptr, *panel = nullptr;
    Engine::Text* text = nullptr;
    Velmaro::Timer::Timer* timer = nullptr;
    Engine::Button* button = nullptr;
    ResendRegister* resend = nullptr;
};

TEST_F(ResendRegisterTest, TheLockCountsFromThePressAcrossARestartAndThenEnds) {
    Show();
    EXPECT_FALSE(timer->sceneObject()->activeSelf()) << "no countdown before the first press";
    Press();
    EXPECT_TRUE(form->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey(Keys::DateStartTime));

    Pass(20); // the app closes after 20 s ...
    // Both objects of the first start go before Build makes the second pair, so only the saved
    // start time can carry the lock over.
    Engine::SceneManager::Current()->Destroy(panel);
    Engine::SceneManager::Current()->Destroy(form);
    Frames(1);
    Pass(10); // ... and the panel opens 10 s later in the next start
    Build();
    Show();
    EXPECT_TRUE(timer->sceneObject()->activeSelf());
    EXPECT_FALSE(button->interactable);
    // 20 s before the restart and 10 s after it leave 60 - 30 = 30 s; a lock kept only in the
    // component would begin again at 60.
    EXPECT_NEAR(timer->timeLeft(), 30, 1);

    // 30 + 31 = 61 s since the press, one second past the 60, so the saved key must be gone as
    // well as the countdown.
    Pass(31);
    Frames(2);
    EXPECT_TRUE(button->interactable);
    EXPECT_FALSE(timer->sceneObject()->activeSelf());
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(Keys::DateStartTime));
}

TEST_F(ResendRegisterTest, AStartThatCannotBeReadOrLiesAheadNeverLocksForEver) {
    struct Row {
        const char* name;
        std::string stored;
        // An unreadable start leaves the button free at once, while a readable one in the future
        // locks it, but for no longer than one countdown.
        bool lockedAtOnce;
    };
    const Row rows[] = {
        {"not a date", "31/31/2026 99:00:00", false},
        {"another culture's form, day 13", "13/03/2026 12:00:00", false},
        {"an hour ahead", "03/01/2026 13:00:00", true},
    };
    // The clock is not reset between rows. By the third it stands at 12:02:02, so 13:00:00 is
    // still almost 58 minutes ahead.
    for (const Row& row : rows) {
        Engine::PlayerPrefs::SetString(Keys::DateStartTime, row.stored);
        Build();
        Show();
        EXPECT_EQ(!button->interactable, row.lockedAtOnce) << row.name;
        if (row.lockedAtOnce) {
            // Counting from the future start itself would leave about an hour on the timer instead
            // of at most 60 s.
            EXPECT_LE(timer->timeLeft(), 60.5f) << row.name << ": clamped to the countdown's own length";
        }
        Pass(61);
        Frames(2);
        EXPECT_TRUE(button->interactable) << row.name;
        EXPECT_FALSE(Engine::PlayerPrefs::HasKey(Keys::DateStartTime)) << row.name;
        // The next Build does not destroy this panel, so it is hidden to keep it from acting
        // beside the new one.
        panel->SetActive(false);
    }
}

} // namespace
