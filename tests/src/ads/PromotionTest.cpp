// The promotion button's decision and the panel's slide show, on the scripted device, the fixed wall clock
// and an in-memory preference store.
#include "engine/app/TestApplication.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Image.h"
#include "src/ads/ModalMeetOtherGames.h"
#include "src/ads/ZarleAdvertisingInternal.h"
#include "tests/support/LocalDataFixture.h"

#include <gtest/gtest.h>

using namespace Tovaro::Ads;

namespace {

// Shared stage for the promotion tests: a catalogue of two games, a fixed wall clock and an app
// with an empty scene. StartMap builds and destroys a fresh component for each start, so only the
// preferences, the catalogue and the clock carry over from one start to the next.
class PromotionTest : public LocalDataFixture {
protected:
    void SetUp() override {
        LocalDataFixture::SetUp();
        device->package.packageName = "com.tovaro.game";
        // With the clock fixed, time moves only through Advance, which lets the tests compare
        // stored date texts exactly.
        Engine::WallClock::Set(*Engine::DateTime::Create(2027, 1, 3, 12, 0, 0));
        app.Scenes().AddScene("empty", [](Engine::Scene&) {});
        app.Scenes().LoadScene("empty");
        app.Step(0.01f);
        games = std::make_shared<AdvertisingInternalScriptable>();
        auto sprite = AdvertisingInternalScriptable::DrawLogo("x", {1, 0, 0, 1}, {0, 0, 1, 1});
        // Entry 0 carries the package name the device reports for this app, so entry 1 is the only
        // one that may be promoted. Its three screenshots give the slide show the indices 0 to 2.
        games->gamesAdvertisings = {
            {"Tovaro", sprite, {}, "com.tovaro.game", ""},
            {"Pebble Drift", sprite, {sprite, sprite, sprite}, "com.tovaro.pebbledrift", "Slide"}};
    }
    // The clock is set through static calls, so without UseReal the fixed time would leak into
    // later tests.
    void TearDown() override {
        Engine::WallClock::UseReal();
        LocalDataFixture::TearDown();
    }
    // One start of the map's promotion component; whether its button shows.
    bool StartMap() {
        // The component is added first and its fields filled in afterwards, so the frame run by
        // Step must come last: the decision is read from the button only once that frame has
        // passed.
        Engine::SceneObject* root = Engine::CreateObject("Promotion");
        Engine::SceneObject* button = Engine::CreateObject("Game", root);
        auto* icon = button->AddComponent<Engine::Image>();
        auto* promotion = root->AddComponent<ZarleAdvertisingInternal>();
        promotion->advertisingInternal = games;
        promotion->timeToActiveAdvertising = 60;
        promotion->iconImageBtn = Engine::Ref<Engine::Image>(icon);
        promotion->btnAdversiting = Engine::Ref<Engine::SceneObject>(button);
        app.Step(0.01f);
        const bool shown = button->activeSelf();
        // Removes this start's objects at once, so that the next StartMap meets no second
        // promotion component. The button's state has to be read before this.
        Engine::DestroyImmediate(root);
        return shown;
    }

    Engine::TestApplication app;
    std::shared_ptr<AdvertisingInternalScriptable> games;
};

TEST_F(PromotionTest, NoButtonOnTheFirstRunThenOncePerIntervalNeverForThisApp) {
    // Taken before the first start; the clock stands still, so the component must store this very
    // text under both date keys.
    const std::string first = Engine::DateTime::Now().ToString();
    EXPECT_FALSE(StartMap()) << "first run";
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("FirstGamePlay"), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("dateAdvertising"), first);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("dateAlertRegister"), first);
    // Minutes add up from the last stored date, against an interval of 60. 10 is too early; 10 +
    // 51 = 61 shows the button and stores a new date; 30 is too early again; 30 + 31 = 61 shows it
    // once more. A start that shows nothing must leave the date alone, or the 51 would count from
    // zero and fail.
    const struct {
        int minutesLater;
        bool shown;
    } starts[] = {{10, false}, {51, true}, {30, false}, {31, true}};
    for (auto s : starts) {
        Engine::WallClock::Advance(Engine::TimeSpan::FromMinutes(s.minutesLater));
        EXPECT_EQ(StartMap(), s.shown) << s.minutesLater << " minutes later";
        if (s.shown) {
            EXPECT_EQ(Engine::PlayerPrefs::GetString("dateAdvertising"), Engine::DateTime::Now().ToString());
            EXPECT_EQ(Engine::PlayerPrefs::GetInt("GameAdvertising"), 1) << "never this app itself";
        }
    }
}

TEST_F(PromotionTest, AListOfThisAppAloneOrADateThatNoLongerParsesShowsNoButton) {
    // Marks the first run as done, so that the unreadable date is what hides the button here. The
    // date is then replaced by the current time, and the interval counts from there.
    Engine::PlayerPrefs::SetInt("FirstGamePlay", 1);
    Engine::PlayerPrefs::SetString("dateAdvertising", "not a date");
    EXPECT_FALSE(StartMap());
    EXPECT_EQ(Engine::PlayerPrefs::GetString("dateAdvertising"), Engine::DateTime::Now().ToString());
    // Leaves only this app's own entry. The 61 minutes that follow let the interval run out, so
    // the list is the one remaining reason for no button.
    games->gamesAdvertisings.resize(1);
    Engine::WallClock::Advance(Engine::TimeSpan::FromMinutes(61));
    EXPECT_FALSE(StartMap());
}

TEST_F(PromotionTest, TheSlideShowWrapsBothWaysAndAnIndexBeyondTheListShowsNothing) {
    // The preference holds the position in gamesAdvertisings that the panel is to present, here
    // the game with three screenshots.
    Engine::PlayerPrefs::SetInt("GameAdvertising", 1);
    Engine::SceneObject* panel = Engine::CreateObject("Panel");
    // The panel stays inactive while the modal is added and its fields are filled in; activating
    // it afterwards makes the modal read the preference with everything in place.
    panel->SetActive(false);
    Engine::SceneObject* picture = Engine::CreateObject("Screenshot", panel);
    auto* image = picture->AddComponent<Engine::Image>();
    auto* modal = panel->AddComponent<ModalMeetOtherGames>();
    modal->advertisingInternal = games;
    modal->imageModal = Engine::Ref<Engine::Image>(image);
    panel->SetActive(true);
    EXPECT_EQ(modal->packageName, "com.tovaro.pebbledrift");
    // Each pair is a step and the index after it, starting from 0. With three pictures, 2 + 1
    // wraps to 0 and 0 - 1 wraps to 2.
    const std::pair<int, int> steps[] = {{1, 1}, {1, 2}, {1, 0}, {-1, 2}, {-1, 1}};
    for (auto [step, expected] : steps) {
        modal->SlideShow(step);
        EXPECT_EQ(modal->index, expected);
    }
    // Switching the panel off and on makes the modal read the preference again. Index 7 lies
    // beyond the two entries, so the package name is emptied and the picture hidden; stepping or
    // opening the link must then do nothing.
    panel->SetActive(false);
    Engine::PlayerPrefs::SetInt("GameAdvertising", 7);
    panel->SetActive(true);
    EXPECT_TRUE(modal->packageName.empty());
    EXPECT_FALSE(picture->activeSelf());
    modal->SlideShow(1);
    modal->OpenUrl();
    EXPECT_TRUE(device->openedUrls.empty());
}

} // namespace
