// The daily-reward popup: shown once a day, the streak's day, the local credit of gems and points, and
// a tile that is not an amount.
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "kit/DailyReward.h"
#include "kit/InitScript.h"
#include "src/map/DailyRewardOnMap.h"
#include "src/play/LevelManager.h"
#include "src/wallet/PointsOutbox.h"
#include "src/wallet/ZarleData.h"
#include "tests/support/EarningFixture.h"

#include <gtest/gtest.h>

namespace {

using Kit::View::DailyReward;

// Drives the daily-reward popup through the map's state event and through direct calls, with a
// clock the test sets as text. Three tiles hold the amounts 5, 10 and 15. Collecting reads the
// tile of the streak's day, adds its amount to the gems and to the points outbox, and stores the
// day and the time. Those stored values then decide whether the popup is due again and which tile
// comes next.
class DailyRewardTest : public EarningFixture {
protected:
    void SetUp() override {
        EarningFixture::SetUp();
        init = Engine::CreateObject("InitScript")->AddComponent<Kit::View::InitScript>();
        auto* root = Engine::CreateObject("DailyReward");
        root->SetActive(false);
        popup = root->AddComponent<DailyReward>();
        for (const char* amount : {"5", "10", "15"}) {
            auto* tile =
                Engine::CreateObject(std::string("Day") + amount, root)->AddComponent<Engine::Text>();
            tile->text = amount;
            popup->days.emplace_back(tile);
        }
        message = Engine::CreateObject("Message")->AddComponent<Engine::Text>();
        message->sceneObject()->SetActive(false);
        popup->message = message;
        // The clock reads the fixture's now at each call, so assigning to now moves the popup's
        // time.
        popup->nowText = [this] { return now; };
        map = Engine::CreateObject("Map")->AddComponent<Tovaro::DailyRewardOnMap>();
        map->popup = popup;
        // Called by hand once popup is set; after it, invoking OnMapState reaches the popup.
        map->Awake();
    }

    Kit::View::InitScript* init = nullptr;
    DailyReward* popup = nullptr;
    Engine::Text* message = nullptr;
    Tovaro::DailyRewardOnMap* map = nullptr;
    std::string now = "2026-12-22 10:00:00";
};

// The day's points wait in the outbox for the ledger; the balance is the server's.
int Queued() {
    return Tovaro::Networking::PointsOutbox::PendingPoints();
}

// Points and gems take different ways: the gems rise by 5 at once, while the 5 points wait in the
// outbox and the balance stays at 7.
TEST_F(DailyRewardTest, CollectingCreditsGemsAndPointsOnceADay) {
    Tovaro::Data::ZarleData::SetZarlePoints(7);
    const int gems = init->Gems();
    Tovaro::LevelManager::OnMapState.Invoke();
    ASSERT_TRUE(popup->sceneObject()->activeSelf()) << "due on a first day";
    popup->Collect();
    EXPECT_EQ(Queued(), 5);
    EXPECT_EQ(Tovaro::Data::ZarleData::ZarlePoints(), 7);
    EXPECT_EQ(init->Gems(), gems + 5);
    EXPECT_EQ(Tovaro::Data::ZarleData::LatestDayReward(), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("DateReward"), now);
    EXPECT_EQ(message->text, "Voce ganhou 5 Pontos Zarle");
    EXPECT_TRUE(message->sceneObject()->activeSelf());
    EXPECT_FALSE(popup->sceneObject()->activeSelf());

    now = "2026-12-22 23:59:00";
    Tovaro::LevelManager::OnMapState.Invoke();
    EXPECT_FALSE(popup->sceneObject()->activeSelf()) << "once a day";
    // Collect is called directly on the hidden popup, so the once-a-day rule has to hold in
    // Collect too and not just in the showing.
    popup->Collect();
    EXPECT_EQ(Queued(), 5) << "a second collect the same day credits nothing";
}

// The points are running totals: 5, then +10 and +15 make 30, the fourth day wraps to the first
// tile for 35, and the skipped 24th starts over for 40. Days are compared by date, not by elapsed
// hours: 08:00 on the 21st is 23 hours after the first collect and still counts as the next day.
TEST_F(DailyRewardTest, ConsecutiveDaysWalkTheTilesAndAGapStartsOver) {
    struct Step {
        const char* now;
        int day;
        int points;
    };
    const Step steps[] = {{"2026-12-20 09:00:00", 1, 5},  {"2026-12-21 08:00:00", 2, 15},
                          {"2026-12-22 22:00:00", 3, 30}, {"2026-12-23 07:00:00", 1, 35},
                          {"2026-12-25 07:00:00", 1, 40}, {"2026-12-26 07:00:00", 2, 50}};
    for (const Step& step : steps) {
        now = step.now;
        EXPECT_EQ(popup->DayToCollect(), step.day) << step.now;
        ASSERT_TRUE(popup->ShowIfDue()) << step.now;
        popup->Collect();
        EXPECT_EQ(Tovaro::Data::ZarleData::LatestDayReward(), step.day) << step.now;
        EXPECT_EQ(Queued(), step.points) << step.now;
    }
}

// A tile text that does not parse as a number stops Collect before it writes anything. No points
// are queued, no date is stored and the popup stays open.
TEST_F(DailyRewardTest, TileThatIsNotAnAmountCreditsAndMarksNothing) {
    Engine::LogCapture log;
    popup->days[0]->text = "cinco";
    popup->ShowIfDue();
    popup->Collect();
    EXPECT_EQ(Queued(), 0);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("DateReward"));
    EXPECT_TRUE(popup->sceneObject()->activeSelf()) << "the day can still be collected";
    EXPECT_TRUE(log.HasFragment("is not a reward amount"));
}

TEST_F(DailyRewardTest, NoUsableClockNeverShowsThePopup) {
    now = "";
    EXPECT_FALSE(popup->ShowIfDue());
}

} // namespace
