// The win menu's points part and stars, and the label kinds of the level HUD.
#include "src/earning/LevelEnd.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "kit/KitParts.h"
#include "src/earning/AnimationEventManager.h"
#include "src/map/LevelInfo.h"
#include "src/map/NoMoreLevels.h"
#include "src/widgets/Outline.h"
#include "tests/support/EarningFixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Tovaro::AnimationEventManager;
using Tovaro::LevelEnd;
using Tovaro::NoMoreLevels;

// Three digits are a minimum width for the stars key: 7 becomes 007, while 1000 keeps its four
// digits. The score key gets no padding.
TEST(LevelEndKeys, StarsKeyPadsToThreeDigitsAndScoreKeyIsPlain) {
    struct Row {
        int level;
        const char* stars;
        const char* score;
    };
    for (Row row : {Row{7, "Level.007.StarsCount", "Score7"}, Row{12, "Level.012.StarsCount", "Score12"},
                    Row{1000, "Level.1000.StarsCount", "Score1000"}}) {
        EXPECT_EQ(LevelEnd::StarsKey(row.level), row.stars);
        EXPECT_EQ(LevelEnd::ScoreKey(row.level), row.score);
    }
}

// The thresholds are 100, 200 and 300 and count as reached on equality, so 100 gives one star and
// 999 goes straight from none to three. The count is passed by reference and holds the earlier
// result on entry, so 99 leaves an earlier 2 standing.
TEST(LevelEndStars, RaisedToTheThresholdsReachedAndNeverLowered) {
    struct Row {
        int score;
        int before;
        int after;
    };
    for (Row row :
         {Row{0, 0, 0}, Row{100, 0, 1}, Row{250, 0, 2}, Row{999, 0, 3}, Row{99, 2, 2}, Row{300, 3, 3}}) {
        int stars = row.before;
        LevelEnd::CheckStars(row.score, 100, 200, 300, stars);
        EXPECT_EQ(stars, row.after) << "score " << row.score << " from " << row.before;
    }
}

TEST_F(EarningFixture, StoredResultsOnlyImprove) {
    Engine::PlayerPrefs::SetInt("Level.003.StarsCount", 2);
    Engine::PlayerPrefs::SetInt("Score3", 5000);
    // Both values are below the stored ones, so neither is written; the call with 3 stars and 5001
    // points beats both.
    LevelEnd::StoreResults(3, 1, 4000);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Level.003.StarsCount"), 2);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Score3"), 5000);
    LevelEnd::StoreResults(3, 3, 5001);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Level.003.StarsCount"), 3);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Score3"), 5001);
    // Only a higher value is stored and a missing entry reads as 0, so a score of 0 creates no
    // key.
    LevelEnd::StoreResults(4, 0, 0);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("Score4")) << "nothing beats an absent entry's 0";
}

TEST_F(EarningFixture, PopupScoreTakesListedColoursOnlyAndGoesAfterAShortWhile) {
    // Never passed to ShowPopupScore, yet the popup is expected beneath it, so it has to exist
    // before the first call.
    auto* canvas = Engine::CreateObject("CanvasScore");
    Tovaro::PopupScoreSettings settings;
    const Engine::Color own{0.1f, 0.2f, 0.3f, 1};
    // Stands in for the popup template. Text and outline start in a colour that is in neither
    // list, which makes an untouched popup easy to tell from a recoloured one.
    settings.popupScore = [own](Engine::SceneObject* parent) {
        auto* o = Engine::CreateObject("PopupScore", parent);
        auto* text = Engine::CreateObject("Text", o)->AddComponent<Engine::Text>();
        text->color = own;
        Engine::CreateObject("Outline", o)->AddComponent<Tovaro::Outline>()->effectColor = own;
        return o;
    };
    // Each list has one entry, so index 0 is covered and index 1 lies past the end, where the
    // template's own colours must stay.
    settings.scoresColors = {Engine::Color{1, 0, 0, 1}};
    settings.scoresColorsOutline = {Engine::Color{0, 1, 0, 1}};
    auto* listed = LevelEnd::ShowPopupScore(settings, 60, {1, 2, 0}, 0);
    auto* beyond = LevelEnd::ShowPopupScore(settings, 80, {1, 2, 0}, 1);
    ASSERT_TRUE(listed && beyond);
    EXPECT_EQ(listed->GetParent(), canvas);
    EXPECT_EQ(listed->GetComponentInChildren<Engine::Text>()->text, "60");
    EXPECT_FLOAT_EQ(listed->GetComponentInChildren<Engine::Text>()->color.r, 1);
    EXPECT_FLOAT_EQ(listed->GetComponentInChildren<Tovaro::Outline>()->effectColor.g, 1);
    EXPECT_FLOAT_EQ(beyond->GetComponentInChildren<Engine::Text>()->color.r, own.r);
    EXPECT_FLOAT_EQ(beyond->GetComponentInChildren<Tovaro::Outline>()->effectColor.g, own.g);
    EXPECT_NEAR(listed->transform.localScale.x, 1 / 1.5f, 1e-6);
    // The handle turns false once the object is destroyed. The raw pointer must not be used after
    // that, so the lifetime is checked through the handle: alive after 0.2 s, gone after 0.4 s.
    auto ref = listed->GetRef();
    Seconds(0.2f);
    EXPECT_TRUE(ref);
    Seconds(0.2f);
    EXPECT_FALSE(ref);
    // With popups switched off the result is null, which callers have to expect.
    settings.showPopupScores = false;
    EXPECT_EQ(LevelEnd::ShowPopupScore(settings, 10, {}, 0), nullptr);
}

TEST_F(EarningFixture, BoostsOfOtherTypesLockWhileOneIsActivated) {
    std::vector<Kit::View::BoostIcon*> boosts;
    for (auto type : {Kit::BoostType::Bomb, Kit::BoostType::ExplodeArea, Kit::BoostType::Bomb}) {
        boosts.push_back(Engine::CreateObject("Boost")->AddComponent<Kit::View::BoostIcon>());
        boosts.back()->type = type;
    }
    // An empty slot in the list must be skipped by both locking and unlocking.
    boosts.push_back(nullptr);
    // Locking goes by type, not by icon: with the first Bomb activated the second Bomb stays
    // usable and only ExplodeArea is locked.
    LevelEnd::LockBoosts(boosts, boosts[0]);
    EXPECT_FALSE(boosts[0]->locked);
    EXPECT_TRUE(boosts[1]->locked);
    EXPECT_FALSE(boosts[2]->locked);
    LevelEnd::UnLockBoosts(boosts);
    EXPECT_FALSE(boosts[1]->locked);
}

// The win menu's points part, built as the menu template must contain it.
struct MenuCase {
    const char* name;
    bool gain;
    bool waitMode;
    bool notRandom;
    const char* score; // nullptr: points hidden, "KeepPlaying" shown
};

// Lets GoogleTest print a case by its name.
std::ostream& operator<<(std::ostream& out, const MenuCase& c) {
    return out << c.name;
}

class WinMenuTest : public EarningFixture, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(WinMenuTest, ShowsThePointsOfTheWinAndItsStars) {
    const MenuCase& c = GetParam();
    // Must be alive before the menu wakes, or the line checked at the end would be missed.
    Engine::LogCapture log;
    NoMoreLevels::SetIsWaitMode(c.waitMode);
    Engine::CreateObject("AI")->AddComponent<Tovaro::LevelInfo>()->NotRandom = c.notRandom;
    auto* menu = Engine::CreateObject("MenuComplete");
    // Kept inactive while it is built, so the component does not start before its children and the
    // gain flag are in place; SetActive(true) below sets it going.
    menu->SetActive(false);
    auto* image = Engine::CreateObject("Image", menu);
    for (const char* child : {"KeepPlaying", "LabelZarlePoints", "Star1", "Star2", "Star3"})
        Engine::CreateObject(child, image);
    auto* score = Engine::CreateObject("ScoreZarle", image)->AddComponent<Engine::Text>();
    // A marker that no case expects, so a matching text proves that the menu wrote it.
    score->text = "?";
    menu->AddComponent<AnimationEventManager>();
    // The flag and the wait mode are static, so every case sets both and does not depend on the
    // one before.
    AnimationEventManager::isGainPoints = c.gain;
    menu->SetActive(true);
    Frames(60);
    EXPECT_EQ(image->Find("KeepPlaying")->activeSelf(), c.score == nullptr);
    EXPECT_EQ(image->Find("LabelZarlePoints")->activeSelf(), c.score != nullptr);
    EXPECT_EQ(image->Find("ScoreZarle")->activeSelf(), c.score != nullptr);
    // Without a gain the label is hidden and its text does not matter.
    if (c.score) {
        EXPECT_EQ(score->text, c.score);
    }
    EXPECT_TRUE(log.Has(std::string("0 0 ") + (c.waitMode ? "True" : "False")));
}

// A gain shows "0" only when wait mode and NotRandom hold together; either one alone still shows
// "+3". Without a gain, "KeepPlaying" takes the place of the points.
INSTANTIATE_TEST_SUITE_P(Cases, WinMenuTest,
                         ::testing::Values(MenuCase{"gain", true, false, false, "+3"},
                                           MenuCase{"gain_notRandom_outsideWaitMode", true, false, true,
                                                    "+3"},
                                           MenuCase{"gain_waitMode_notRandom", true, true, true, "0"},
                                           MenuCase{"gain_waitMode_random", true, true, false, "+3"},
                                           MenuCase{"noGain", false, false, false, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
