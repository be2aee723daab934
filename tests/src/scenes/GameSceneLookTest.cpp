// The game scene as a player sees it: the map follows the level files and opens on the current level, a
// locked level says what opens it, every panel passes the layout check in both languages and at both phone
// sizes, a refused continue says why above the buttons, the error panel keeps the reason in the log, and
// the HUD's one counter shows the granted moves at once.
#include "tests/support/LevelPlayFixture.h"

#include "engine/device/ScriptedDevice.h"
#include "engine/driver/LayoutCheck.h"
#include "engine/platform/SdlRenderDevice.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTraversal.h"
#include "kit/BoostShopPanel.h"
#include "src/localization/LanguageManager.h"
#include "src/localization/LanguageSettingsScriptable.h"
#include "src/map/MapScreen.h"
#include "src/play/Counter_.h"
#include "src/play/PlayPrefKeys.h"
#include "src/scenes/EarningScene.h"
#include "src/wallet/WalletPrefKeys.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

using namespace TestSupport;
using Tovaro::MapScreen;

// Serves the tests that look at the map and the menus. Nobody swipes on it, so its 20 moves and
// its goal of 100000 points are not put to use.
const std::string kLevel =
    LevelJson(R"("limitType": "MOVES", "limit": 20, "colorLimit": 4, "star1": 10, "star2": 20, "star3": 30)",
              R"({"type": "SCORE", "count": 100000})");
// One move against a goal of 900000 points: a single swipe spends the limit far short of the goal,
// which brings the level to PreFailed. The tests of the continue offer depend on that.
const std::string kSureLoss = LevelJson(
    R"("limitType": "MOVES", "limit": 1, "colorLimit": 4, "star1": 900000, "star2": 900001, "star3": 900002)",
    R"({"type": "SCORE", "count": 900000})");

// Tests write their level files and the prefs the map opens on first, then call OpenComposed, and
// only then use the lookups below, which search the scene it has loaded.
class GameSceneLook : public LevelPlay {
protected:
    // Registers the game scene with its UI and the earning parts, loads it and runs one frame, so
    // that the objects have started before a test looks at them.
    void OpenComposed() {
        // The hook runs ahead of the updates, so components read input that was begun for their
        // own frame.
        app.AddFrameHook(Engine::FrameHook::BeforeUpdate, [] { Engine::Input::BeginFrame(); });
        app.Scenes().AddScene("Game", [](Engine::Scene& s) {
            Tovaro::ComposeGameScene(s, {.withUi = true});
            Tovaro::ComposeEarning(s);
        });
        app.Scenes().LoadScene("Game");
        app.Step(1.0f / 60);
        // The pre-play panel can be reached only once the load has built the menus, so this
        // setting has to follow LoadScene.
        menus().PrePlay->GetComponent<Kit::View::PrePlay>()->tutorialLevels = 0;
    }
    // Passing true includes inactive objects in the search. The result is dereferenced at once, so
    // the scene must be open and hold a map.
    MapScreen& map() { return *lm().LevelsMap->GetComponentInChildren<MapScreen>(true); }
    // Takes the path from a root object of the active scene down. A wrong path gives null, so
    // tests assert on the result where a readable failure matters.
    Engine::SceneObject* Find(const std::string& path) {
        return app.Scenes().GetActiveScene().FindByPath(path);
    }
    // Reads the Text on the object itself and not on its children; the object must exist and carry
    // one.
    static std::string Shown(Engine::SceneObject* o) { return o->GetComponent<Engine::Text>()->text; }
    // Invokes the handler directly, without a pointer or a hit test, so a button answers even when
    // a panel covers it. Tests that care about what is on top have to check the drawing order or
    // the layout instead.
    static void Click(Engine::SceneObject* o) { o->GetComponent<Engine::Button>()->onClick.Invoke(); }
    // The bottom and top of an object in canvas units.
    static std::pair<float, float> Span(Engine::SceneObject* o) {
        // The y axis points up and r.y is the lower edge: y 100 with height 40 gives {100, 140}.
        // So one object lies above another when its first is at least the other's second.
        const Engine::UiRect r = o->GetComponent<Engine::RectTransform>()->CanvasRect();
        return {r.y, r.y + r.h};
    }
};

} // namespace

TEST_F(GameSceneLook, TheMapHasAButtonPerLevelFileAndOpensOnTheCurrentLevel) {
    for (int n = 1; n <= 12; ++n)
        WriteLevel(n, kLevel);
    // Levels 1 to 6 count as won because they hold stars: two on level 3 and one on each of the
    // others. That makes 7 the current level and leaves 8 to 12 locked.
    for (int n = 1; n <= 6; ++n)
        Engine::PlayerPrefs::SetInt(Tovaro::PlayPrefKeys::LevelStars(n), n == 3 ? 2 : 1);
    Engine::PlayerPrefs::SetInt(Tovaro::WalletPrefKeys::LastLevelPlayed, 6);
    OpenComposed();
    // Stops the test here if the count is wrong, because the checks below index into the buttons.
    ASSERT_EQ(map().buttons.size(), 12u);
    EXPECT_EQ(map().CurrentLevel(), 7);
    // The viewport and the level buttons are measured in the same canvas units, so a plain
    // Contains tells whether a level is scrolled into view.
    const Engine::UiRect view = map().path->viewport->CanvasRect();
    const Engine::Vector2 current = Find("LevelsMap/Canvas/Path/Content/Level7")
                                        ->GetComponent<Engine::RectTransform>()
                                        ->CanvasRect()
                                        .Center();
    EXPECT_TRUE(view.Contains(current)) << "the map opens with the current level in view";
    // The path runs upwards from level 1. Without this check a view tall enough for the whole path
    // would pass too, and the scrolling would go untested.
    EXPECT_FALSE(view.Contains(Find("LevelsMap/Canvas/Path/Content/Level1")
                                   ->GetComponent<Engine::RectTransform>()
                                   ->CanvasRect()
                                   .Center()))
        << "level 1 is scrolled away below";
    // Buttons count from zero while levels count from one: index 6 is level 7, the current one,
    // and index 7 is level 8.
    EXPECT_FALSE(map().buttons[6].lock->activeSelf());
    EXPECT_TRUE(map().buttons[7].lock->activeSelf()) << "level 8 is locked";
    // Stars drawn under each open level: two of three filled on level 3, empty slots on level 7.
    const auto gold = [](Engine::Image* star) { return star->color.b < 0.5f; };
    // Level 3 was saved with two stars, so the second one, index 1, is filled and the third, index
    // 2, is not.
    EXPECT_TRUE(gold(map().buttons[2].stars[1]));
    EXPECT_FALSE(gold(map().buttons[2].stars[2]));
    // Level 7 is open but not yet won: its star slots are visible, and the first is still not
    // gold.
    EXPECT_TRUE(map().buttons[6].stars[0]->sceneObject()->activeSelf());
    EXPECT_FALSE(gold(map().buttons[6].stars[0]));
}

TEST_F(GameSceneLook, ATapOnALockedLevelSaysWhatOpensItInTheFooter) {
    for (int n = 1; n <= 5; ++n)
        WriteLevel(n, kLevel);
    OpenComposed();
    // No stars are saved, so level 1 is the current level and level 4 is locked behind level 3.
    Click(Find("LevelsMap/Canvas/Path/Content/Level4"));
    app.Step(1.0f / 60);
    EXPECT_FALSE(menus().MenuPlay->activeSelf()) << "a locked level opens nothing";
    Engine::SceneObject* notice = Find("LevelsMap/Canvas/Footer/Notice");
    // Asks for the whole chain of parents, since a notice that is active under a hidden footer
    // would not be seen.
    ASSERT_TRUE(notice->activeInHierarchy());
    EXPECT_EQ(Shown(notice), "Win level 3 to open level 4.");
    // The bottom edge of the path must not lie below the top edge of the footer, otherwise the
    // footer would cover level buttons.
    EXPECT_GE(Span(map().path->sceneObject()).first, Span(Find("LevelsMap/Canvas/Footer")).second)
        << "the path ends above the footer while it shows";
    // Longer than the notice stays up, so the footer has had time to hide itself again.
    Run(3.5f);
    EXPECT_FALSE(Find("LevelsMap/Canvas/Footer")->activeSelf()) << "the notice goes after a few seconds";
    // An open level still answers after the refusal, so the notice has left nothing blocked.
    Click(Find("LevelsMap/Canvas/Path/Content/Level1"));
    app.Step(1.0f / 60);
    EXPECT_TRUE(menus().MenuPlay->activeSelf());
}

TEST_F(GameSceneLook, TheFooterKeepsTheCurrentLevelInSightOnASmallScreen) {
    // Comes before the scene is composed, so the first layout is already made for the small
    // screen.
    Engine::Camera::SetScreenSize(480, 800);
    for (int n = 1; n <= 5; ++n)
        WriteLevel(n, kLevel);
    OpenComposed();
    // Reads both rectangles afresh on every call, because showing or hiding the footer changes the
    // viewport between the checks.
    const auto inSight = [this] {
        const Engine::UiRect view = map().path->viewport->CanvasRect();
        const Engine::UiRect level =
            Find("LevelsMap/Canvas/Path/Content/Level1")->GetComponent<Engine::RectTransform>()->CanvasRect();
        // The level is in sight when its full height lies in the view, less half a unit for
        // rounding: of a height of 80, a visible 79.5 passes and 79 does not.
        return view.Intersect(level).h >= level.h - 0.5f;
    };
    EXPECT_TRUE(inSight()) << "the map opens on level 1";
    // Level 4 is locked, so the click brings up the footer and shrinks the view from below, where
    // level 1 sits.
    Click(Find("LevelsMap/Canvas/Path/Content/Level4"));
    app.Step(1.0f / 60);
    // Without the footer really showing, the next check would only repeat the one made at the
    // opening.
    ASSERT_TRUE(Find("LevelsMap/Canvas/Footer")->activeSelf());
    EXPECT_TRUE(inSight()) << "the notice takes the bottom of the view, not the current level";
    Run(3.5f);
    ASSERT_FALSE(Find("LevelsMap/Canvas/Footer")->activeSelf());
    EXPECT_TRUE(inSight());
}

TEST_F(GameSceneLook, ARefusedContinueSaysWhyJustAboveTheButtons) {
    WriteLevel(2, kSureLoss);
    OpenComposed();
    StartLevel(2);
    ASSERT_TRUE(SwipeAMove());
    // The single move is spent and the goal is out of reach, so the level has to pass through this
    // state.
    ASSERT_TRUE(RunUntilState(GameState::PreFailed));
    // The state changes before the panel is up; the run gives the panel time to appear.
    Run(3.5f);
    ASSERT_TRUE(menus().PreFailed->activeSelf());
    // With no gems the price of a continue cannot be met, so the click below must be refused.
    Engine::PlayerPrefs::SetInt("Gems", 0);
    Engine::SceneObject* note = menus().PreFailed->Find("Image/Note");
    // An empty note beforehand proves that the text read after the click comes from that click.
    EXPECT_EQ(Shown(note), "");
    Click(menus().PreFailed->Find("Image/Continue"));
    EXPECT_EQ(Shown(note), "Not enough gems");
    // From the bottom up the order is Continue, Note, Gems. The two checks hold the note between
    // its neighbours without overlapping either.
    EXPECT_GE(Span(note).first, Span(menus().PreFailed->Find("Image/Continue")).second);
    EXPECT_LE(Span(note).second, Span(menus().PreFailed->Find("Image/Gems")).first);
}

TEST_F(GameSceneLook, TheCounterShowsTheGrantedMovesOnTheFrameTheyAreGranted) {
    WriteLevel(2, kSureLoss);
    OpenComposed();
    StartLevel(2);
    // Looked up after StartLevel and kept for the whole test, so the same two texts are read
    // before and after the continue.
    Engine::SceneObject* limit = lm().Level->Find("Canvas/Limit");
    Engine::SceneObject* caption = lm().Level->Find("Canvas/Bar/LimitCaption");
    app.Step(1.0f / 60);
    EXPECT_EQ(Shown(limit), "1");
    // One move left takes the singular; the zero and the five further down take the plural.
    EXPECT_EQ(Shown(caption), "move");
    ASSERT_TRUE(SwipeAMove());
    ASSERT_TRUE(RunUntilState(GameState::PreFailed));
    Run(3.5f);
    EXPECT_EQ(Shown(limit), "0");
    EXPECT_EQ(Shown(caption), "moves");
    // Enough to pay for the continue, so that the click is granted this time.
    Engine::PlayerPrefs::SetInt("Gems", 50);
    Click(menus().PreFailed->Find("Image/Continue"));
    // Exactly one frame passes between the grant and the check. Running longer would hide a
    // counter that catches up late.
    app.Step(1.0f / 60);
    // The count goes from 0 straight to the 5 granted moves.
    EXPECT_EQ(Shown(limit), "5") << "never 0 while a continue is granted";
    EXPECT_EQ(Shown(caption), "moves");
}

TEST_F(GameSceneLook, EachTargetShowsItsIconAndWhatIsStillNeeded) {
    WriteLevel(
        2, LevelJson(
               R"("limitType": "MOVES", "limit": 20, "colorLimit": 4, "star1": 10, "star2": 20, "star3": 30)",
               R"({"type": "SCORE", "count": 100000}, {"type": "COLLECT", "color": "g", "count": 30})"));
    // The level file above holds two goals of different kinds, which gives the bar two target rows
    // to draw.
    OpenComposed();
    StartLevel(2);
    app.Step(1.0f / 60);
    Engine::SceneObject* row = lm().Level->Find("Canvas/Bar/Targets");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->ChildCount(), 2u);
    // The goals as the kit should have read them from the file: a score has no colour and carries
    // -1, and the file's colour "g" is index 1. The texts are the full counts, since no move has
    // been made yet.
    const struct {
        const char* path;
        Kit::TargetGoal goal;
        const char* count;
    } rows[] = {{"Target1", {Kit::TargetKind::SCORE, -1, 100000}, "100000"},
                {"Target2", {Kit::TargetKind::COLLECT, 1, 30}, "30"}};
    for (const auto& r : rows) {
        Engine::SceneObject* target = row->Find(r.path);
        ASSERT_NE(target, nullptr) << r.path;
        // The expected name comes from the function that picks the sprite for a goal, so replacing
        // the artwork does not break the test.
        EXPECT_EQ(target->Find("Icon")->GetComponent<Engine::Image>()->sprite->name(),
                  Tovaro::Counter_::TargetSpriteName(r.goal))
            << r.path;
        EXPECT_EQ(Shown(target->Find("TargetUIText")), r.count) << r.path;
    }
    // If both goals used the same sprite, the loop above would still pass; this makes sure that
    // the icons tell them apart.
    EXPECT_NE(Tovaro::Counter_::TargetSpriteName(rows[0].goal),
              Tovaro::Counter_::TargetSpriteName(rows[1].goal));
    ASSERT_TRUE(SwipeAMove());
    // Gives the swipe time to play out and its score time to reach the counter.
    Run(3);
    EXPECT_LT(std::stoi(Shown(row->Find("Target1/TargetUIText"))), 100000) << "the score goal counts down";
    // The swipe may match other colours, so the green count may stay at 30; it just must not rise.
    EXPECT_LE(std::stoi(Shown(row->Find("Target2/TargetUIText"))), 30);
}

TEST_F(GameSceneLook, TheWaitModeSignsAreDrawnUnderTheDimOfEveryPopupOfTheMap) {
    WriteLevel(1, kLevel);
    OpenComposed();
    // Both signs are switched on by hand so that the walk below meets them.
    for (const char* sign : {"WaitMode/StopSign", "WaitMode/LastLevel"})
        Find(sign)->SetActive(true);
    // The dim is a sibling of the popup in the first two rows and a child of it in the third, so
    // each row names both paths.
    const struct {
        const char* popup;
        const char* dim;
    } rows[] = {{"WaitMode/NoMoreLevelModal", "WaitMode/NoMoreLevelModalDim"},
                {"DailyReward/Panel", "DailyReward/PanelDim"},
                {"Menus/MenuPlay", "Menus/MenuPlay/Dim"}};
    for (const auto& row : rows) {
        Find(row.popup)->SetActive(true);
        Engine::SceneObject* dim = Find(row.dim);
        ASSERT_NE(dim, nullptr) << row.dim;
        // For the sibling dims this also proves that they follow their popup, as only the popup
        // was switched on here.
        ASSERT_TRUE(dim->activeInHierarchy()) << row.dim << " shows with its popup";
        // The order things are drawn in: canvases by their order, each from its root down.
        std::vector<Engine::SceneObject*> drawn;
        // Joining the canvases in their drawing order gives one list for the whole screen, in
        // which a later position means drawn on top.
        for (Engine::Canvas* canvas : Engine::UiTraversal::Canvases(app.Scenes()))
            Engine::UiTraversal::WalkCanvas(*canvas, [&drawn](const Engine::UiVisit& v) {
                drawn.push_back(v.object);
                // Returning true lets the walk go on into the children.
                return true;
            });
        // An object the walk did not meet gets the end position, so a sign that is not drawn fails
        // the comparison below instead of passing unnoticed.
        const auto at = [&drawn](Engine::SceneObject* o) {
            return std::find(drawn.begin(), drawn.end(), o) - drawn.begin();
        };
        for (const char* sign : {"WaitMode/StopSign", "WaitMode/LastLevel"})
            EXPECT_LT(at(Find(sign)), at(dim)) << sign << " under " << row.dim;
        // Closed again so that the next row is judged without this popup.
        Find(row.popup)->SetActive(false);
    }
}

TEST_F(GameSceneLook, TheErrorPanelShowsPlainWordsAndTheReasonGoesToTheLog) {
    // The JSON breaks off in the middle of a value, so the file exists but cannot be parsed.
    WriteLevel(3, R"({"limitType": "MOVES", "limit": )");
    OpenComposed();
    // Starts after the scene is open, so the reason found below was logged by the attempt to play.
    Engine::LogCapture log;
    Engine::PlayerPrefs::SetInt("OpenLevel", 3);
    Kit::View::GUIUtils::StartGame();
    Run(0.5f);
    ASSERT_TRUE(menus().ErrorPanel->activeSelf());
    EXPECT_TRUE(log.HasFragment("Level 3 cannot be played"));
    EXPECT_EQ(Shown(menus().ErrorPanel->Find("Image/Title")), "Sorry");
    // Passing true brings in hidden texts as well, so a file name cannot lurk in a part that is
    // switched off.
    for (Engine::Text* t : menus().ErrorPanel->GetComponentsInChildren<Engine::Text>(true)) {
        EXPECT_EQ(t->text.find("Level_3"), std::string::npos) << "no file names for players: " << t->text;
        EXPECT_EQ(t->text.find("cannot be played\n"), std::string::npos) << t->text;
    }
}

namespace {

// One case of the suite: the language the device reports and the size of its screen in pixels.
struct Look {
    Engine::SystemLanguage language;
    int width, height;
};

// GoogleTest finds this by its name and prints a failing case as "English 540x960" instead of raw
// bytes. Any language but English prints as Portuguese, so a third language needs a change here
// and in the suite's name function.
void PrintTo(const Look& look, std::ostream* os) {
    *os << (look.language == Engine::SystemLanguage::English ? "English " : "Portuguese ") << look.width
        << "x" << look.height;
}

// The shipped language files on a device of each language, and an off-screen frame of each size.
class EveryPanel : public GameSceneLook, public ::testing::WithParamInterface<Look> {
protected:
    // The order matters: the language files and the device must be in place before the languages
    // are reloaded, since the reload reads them.
    void SetUp() override {
        GameSceneLook::SetUp();
        // Without a recursive option this copies just the files directly in the folder, and it
        // throws if one is already there.
        std::filesystem::copy(RepoRoot() / "data" / "Languages", data / "Languages");
        std::filesystem::copy(RepoRoot() / "data" / "Data", data / "Data");
        device = std::make_shared<Engine::ScriptedDevice>();
        device->language = GetParam().language;
        Engine::Device::SetCurrent(device);
        Tovaro::Localization::LanguageSettingsScriptable::Reload();
        Tovaro::Localization::LanguageManager::ReloadLanguages();
        Engine::SdlRenderOptions options;
        options.width = GetParam().width;
        options.height = GetParam().height;
        frame = Engine::SdlRenderDevice::Create(options);
        // Layout and drawing must agree on one size, or the check would measure panels against a
        // different screen.
        Engine::Camera::SetScreenSize(options.width, options.height);
    }
    // Drops the scripted device first and reloads the languages last, once the base has cleaned
    // up, so the next test does not inherit this one's language.
    void TearDown() override {
        Engine::Device::SetCurrent(nullptr);
        GameSceneLook::TearDown();
        Tovaro::Localization::LanguageSettingsScriptable::Reload();
        Tovaro::Localization::LanguageManager::ReloadLanguages();
    }
    // Gives an empty string when nothing is wrong. Comparing it with "" therefore prints the
    // faults themselves when a check fails.
    std::string Faults() {
        return Engine::LayoutCheck::Describe(Engine::LayoutCheck::Find(app.Scenes(), *frame));
    }
    std::shared_ptr<Engine::ScriptedDevice> device;
    std::unique_ptr<Engine::SdlRenderDevice> frame;
};

} // namespace

// Walks one player through the screens in a single run, so each check starts from the state the
// previous steps left. Moving a step can change what is open behind a later panel.
TEST_P(EveryPanel, PassesTheLayoutCheck) {
    WriteLevel(1, kLevel);
    WriteLevel(2, kSureLoss);
    Engine::PlayerPrefs::SetInt("Lifes", 2);
    OpenComposed();
    Run(0.2f);
    EXPECT_EQ(Faults(), "") << "map with the daily reward";
    Click(Find("DailyReward/Panel/Close"));
    // Level 2 is locked because level 1 has no stars, so this click brings up the footer notice
    // and no menu.
    Click(Find("LevelsMap/Canvas/Path/Content/Level2"));
    Run(0.2f);
    EXPECT_EQ(Faults(), "") << "map with a notice";
    Click(Find("LevelsMap/Canvas/Path/Content/Level1"));
    Run(0.2f);
    EXPECT_EQ(Faults(), "") << "pre-play menu";
    // These panels open over the pre-play menu, which stays active until the level starts. Each is
    // closed before the next, so faults belong to the panel named in the message.
    for (Engine::SceneObject* panel : {menus().LiveShop, menus().GemsShop, menus().ErrorPanel}) {
        panel->SetActive(true);
        Run(0.1f);
        EXPECT_EQ(Faults(), "") << panel->name;
        panel->SetActive(false);
    }
    // No advert manager runs here: the video fails at once and the shop opens again with its note.
    menus().GemsShop->SetActive(true);
    Click(menus().GemsShop->Find("Image/Video"));
    Run(0.1f);
    EXPECT_TRUE(menus().GemsShop->activeSelf());
    EXPECT_NE(menus().GemsShop->Find("Image/Note")->GetComponent<Engine::Text>()->text, "");
    EXPECT_EQ(Faults(), "") << "gem shop after a failed video";
    menus().GemsShop->SetActive(false);
    // Empties the purse for the life shop here and for the boost shop further down.
    Engine::PlayerPrefs::SetInt("Gems", 0);
    menus().LiveShop->SetActive(true);
    Click(menus().LiveShop->Find("Image/Buy"));
    Run(0.1f);
    EXPECT_EQ(Faults(), "") << "life shop refusing";
    menus().LiveShop->SetActive(false);
    // The pre-play menu was left open behind the shops and must go before the level screen is
    // checked.
    menus().MenuPlay->SetActive(false);
    StartLevel(2);
    Run(0.2f);
    EXPECT_EQ(Faults(), "") << "level screen";
    menus().BoostShop->GetComponent<Kit::View::BoostShopPanel>()->Open(Kit::BoostType::Bomb, 5);
    // The gems are still at 0, so the purchase is refused and the panel is checked in that state.
    menus().BoostShop->GetComponent<Kit::View::BoostShopPanel>()->Buy();
    Run(0.1f);
    EXPECT_EQ(Faults(), "") << "boost shop refusing";
    menus().BoostShop->GetComponent<Kit::View::BoostShopPanel>()->Close();
    // The status is set to Pause before the panel is shown, so the level is no longer in play
    // while the layout is measured.
    lm().SetGameStatus(GameState::Pause);
    menus().Pause->SetActive(true);
    Run(0.1f);
    EXPECT_EQ(Faults(), "") << "pause";
}

// Two languages times two sizes make four cases, because a longer translation may fit one width
// and not the other.
INSTANTIATE_TEST_SUITE_P(Phones, EveryPanel,
                         ::testing::Values(Look{Engine::SystemLanguage::English, 540, 960},
                                           Look{Engine::SystemLanguage::English, 720, 1280},
                                           Look{Engine::SystemLanguage::Portuguese, 540, 960},
                                           Look{Engine::SystemLanguage::Portuguese, 720, 1280}),
                         [](const auto& info) {
                             // A test name may hold only letters, digits and underscores and must
                             // be unique: the cases become "English540" to "Portuguese720". The
                             // height is left out, so two sizes of equal width would clash.
                             return std::string(info.param.language == Engine::SystemLanguage::English
                                                    ? "English"
                                                    : "Portuguese") +
                                    std::to_string(info.param.width);
                         });
