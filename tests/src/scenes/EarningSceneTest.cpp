// The daily-reward popup as composed over the map: opened by the map once a day, collected with its button,
// its result line closed with a tap; closed from the start when the day's reward was already taken.
#include "src/scenes/EarningScene.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/DailyReward.h"
#include "src/map/DailyRewardOnMap.h"
#include "src/play/LevelManager.h"
#include "src/wallet/PointsOutbox.h"
#include "src/wallet/ZarleData.h"
#include "tests/support/EarningFixture.h"

#include <gtest/gtest.h>

namespace {

using Kit::View::DailyReward;
using Tovaro::Data::ZarleData;

// Drives the popup by raising the map's own events and by setting the date it reads, so days pass
// without any waiting. Points are followed in two places, the balance and the outbox.
class EarningSceneTest : public EarningFixture {
protected:
    void Compose() {
        Engine::Scene& scene = app->Scenes().GetActiveScene();
        // Three tiles worth 4, 8 and 12 points, all different, so the number credited tells which
        // tile was collected.
        Tovaro::ComposeDailyReward(scene, {"4", "8", "12"});
        Frames(1);
        panel = scene.FindByPath("DailyReward/Panel");
        message = scene.FindByPath("DailyReward/Message");
        // The assertions leave just this helper; a test goes on after them with whatever was
        // found.
        ASSERT_TRUE(panel && message);
        popup = panel->GetComponent<DailyReward>();
        ASSERT_TRUE(popup);
        // The popup asks this function for the date, and the function reads the fixture's text at
        // each call, so a test moves to another day by assigning to it.
        popup->nowText = [this] { return now; };
    }
    static void Click(Engine::SceneObject* o) { o->GetComponent<Engine::Button>()->onClick.Invoke(); }
    float DayX(const char* day) const {
        return panel->Find(day)->GetComponent<Engine::RectTransform>()->anchoredPosition.x;
    }
    // The mark is an object beside the day tiles, so the day it stands on is told by comparing
    // horizontal positions.
    float MarkX() const { return DayX("Today"); }

    Engine::SceneObject* panel = nullptr;
    Engine::SceneObject* message = nullptr;
    DailyReward* popup = nullptr;
    std::string now = "2026-12-22 10:00:00";
};

TEST_F(EarningSceneTest, TheMapOpensThePopupOnlyWhenTheDaysRewardIsDue) {
    struct Row {
        const char* dateReward; // nullptr: never collected
        bool shown;
    };
    // What counts is the date, not the hours passed. With the time at 10:00 on the 22nd, a reward
    // taken at 23:59:59 the evening before is only about ten hours old and yet a new one is due,
    // while one taken a second after midnight closes the day.
    for (Row row :
         {Row{nullptr, true}, Row{"2026-12-21 23:59:59", true}, Row{"2026-12-22 00:00:01", false}}) {
        // Each row gets empty preferences and a new app, so a date stored for one row cannot
        // decide the next.
        Engine::PlayerPrefs::UseMemory();
        app = std::make_unique<Engine::TestApplication>();
        if (row.dateReward) {
            Engine::PlayerPrefs::SetString("DateReward", row.dateReward);
            // A stored date goes together with a streak position: one day already collected.
            Engine::PlayerPrefs::SetInt("LatestDay", 1);
        }
        Compose();
        EXPECT_FALSE(panel->activeSelf()) << "closed until the map shows";
        Tovaro::LevelManager::OnMapState.Invoke();
        EXPECT_EQ(panel->activeSelf(), row.shown) << (row.dateReward ? row.dateReward : "never collected");
        EXPECT_EQ(ZarleData::ZarlePoints(), 0) << "opening credits nothing";
    }
}

TEST_F(EarningSceneTest, TheRewardGivesWayToAnotherPopupOfTheMapWhicheverOpensFirst) {
    Compose();
    Engine::Scene& scene = app->Scenes().GetActiveScene();
    Engine::SceneObject* other = scene.CreateObject("OtherPopup");
    // Popups in this list go before the reward. It is filled after the scene is composed, so it
    // has to be read while the game runs.
    scene.FindByPath("DailyReward/DailyRewardOnMap")
        ->GetComponent<Tovaro::DailyRewardOnMap>()
        ->before.emplace_back(other);
    // The other popup first: the reward waits for it to close.
    Tovaro::LevelManager::OnMapState.Invoke();
    Frames(2);
    EXPECT_FALSE(panel->activeSelf());
    // No map event follows: the reward that is waiting has to notice by itself, within one frame,
    // that the way is free.
    other->SetActive(false);
    Frames(1);
    EXPECT_TRUE(panel->activeSelf()) << "shown once the other closed";
    // The other opening over the reward: the reward steps back and returns after it.
    other->SetActive(true);
    Frames(1);
    EXPECT_FALSE(panel->activeSelf());
    other->SetActive(false);
    Frames(1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(ZarleData::ZarlePoints(), 0) << "waiting credits nothing";
}

TEST_F(EarningSceneTest, CollectButtonCreditsTheFirstTileOnceAndATapClosesTheResult) {
    Compose();
    // A balance other than zero, so that points wrongly added to it at once would show as 14.
    ZarleData::SetZarlePoints(10);
    Tovaro::LevelManager::OnMapState.Invoke();
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_EQ(MarkX(), DayX("Day1")) << "the mark sits on the first day";
    Click(panel->Find("Collect"));
    // The day's points go to the ledger through the outbox; the balance stays the server's until it books.
    EXPECT_EQ(Tovaro::Networking::PointsOutbox::PendingPoints(), 4);
    EXPECT_EQ(ZarleData::ZarlePoints(), 10);
    EXPECT_EQ(ZarleData::LatestDayReward(), 1);
    EXPECT_FALSE(panel->activeSelf());
    ASSERT_TRUE(message->activeSelf());
    EXPECT_EQ(message->GetComponent<Engine::Text>()->text, "Voce ganhou 4 Pontos Zarle");
    // The result line carries a button of its own, which is how a tap anywhere on it closes it.
    Click(message);
    EXPECT_FALSE(message->activeSelf());

    // Eleven hours after the collection, but still the same date.
    now = "2026-12-22 21:00:00";
    Tovaro::LevelManager::OnMapState.Invoke();
    EXPECT_FALSE(panel->activeSelf()) << "once a day";
    // Only 22 hours after the collection, yet a new date, so the reward is due again.
    now = "2026-12-23 08:00:00";
    Tovaro::LevelManager::OnMapState.Invoke();
    ASSERT_TRUE(panel->activeSelf()) << "the next day";
    Tovaro::LevelManager::OnEnterGame.Invoke();
    EXPECT_FALSE(panel->activeSelf()) << "a level covers the map and its popup";
    // Being covered by a level is not a collection: the outbox still holds just the first day's 4
    // points, and the day's reward is not used up.
    EXPECT_EQ(Tovaro::Networking::PointsOutbox::PendingPoints(), 4);
    Tovaro::LevelManager::OnMapState.Invoke();
    ASSERT_TRUE(panel->activeSelf()) << "still due when the map shows again";
    EXPECT_EQ(MarkX(), DayX("Day2")) << "the mark moves to the day to collect";
    Click(panel->Find("Collect"));
    // Neither day has been booked, so the outbox holds both: 12 points in all.
    EXPECT_EQ(Tovaro::Networking::PointsOutbox::PendingPoints(), 4 + 8) << "the streak's second tile";
}

} // namespace
