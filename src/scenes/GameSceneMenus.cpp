// Menus are canvases of their own so that activating a panel shows it; every card is laid out by the panel
// rule, so a longer text or a translation grows the card instead of running under a button.
#include "src/scenes/GameSceneParts.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/InitScript.h"
#include "kit/LocalizeText.h"
#include "kit/Menus.h"
#include "kit/core/LevelData.h"
#include "src/ads/AdTexts.h"
#include "src/ads/VideoPopups.h"
#include "src/localization/LookTexts.h"
#include "src/localization/PlayTexts.h"
#include "src/play/LevelManager.h"
#include "src/play/PlayPrefKeys.h"
#include "src/scenes/GameSceneWidgets.h"
#include "src/widgets/PanelLayout.h"

#include <algorithm>
#include <string>

namespace Tovaro {

namespace GameSceneParts {

using namespace GameSceneWidgets;
using Localization::Count;
using Localization::Text;
using Widgets::PanelLayout;
namespace T = Localization::LookTexts;

namespace {

// The kit's own labels take their text from the kit's table when they show.
Engine::Text* Localize(Engine::Text* label, const char* instanceId) {
    // Returning the same label lets the call wrap a builder call and still pass the text on, as
    // BuildPreFailed does for view->message.
    label->sceneObject()->AddComponent<Kit::View::LocalizeText>()->instanceId = instanceId;
    return label;
}

// For a button the key goes on its caption, a text below the button. A button with no such text
// comes back unchanged, so onClick can be chained on the result either way.
Engine::Button* Localize(Engine::Button* button, const char* instanceId) {
    if (auto* label = button->sceneObject()->GetComponentInChildren<Engine::Text>(true))
        Localize(label, instanceId);
    return button;
}

// Only the limit's type comes from the level; the number is a parameter. A limit of 30 is worded
// through T::Seconds on a TIME level and through T::Moves on one of another type.
std::string LimitText(const Kit::LevelData& level, int limit) {
    return Count(level.limitType == Kit::LimitType::TIME ? T::Seconds : T::Moves, limit);
}

// The pre-play menu: level number, target, best stars, Play.
class MenuPlayPanel : public Engine::Component {
public:
    Engine::Text* title = nullptr;
    Engine::Text* target = nullptr;
    Engine::Image* stars[3] = {nullptr, nullptr, nullptr};
    // The texts are rebuilt at each showing, so one panel serves whichever level is current.
    // Without a level manager or level data it returns early and the old texts stay. The title and
    // target pointers are used unchecked, so BuildMenuPlay must have set them by then.
    void OnEnable() override {
        LevelManager* lm = LevelManager::THIS;
        if (!lm || !lm->levelData)
            return;
        title->text = Text(T::Level) + " " + std::to_string(lm->currentLevel);
        // Two lines: the goals joined by TargetsOf, then the limit in words, so a level of 25
        // moves fills GoalIn with the counted 25 moves.
        target->text =
            Text(Localization::PlayTexts::Goal, {TargetsOf(*lm->levelData)}) + "\n" +
            Text(Localization::PlayTexts::GoalIn, {LimitText(*lm->levelData, lm->levelData->limit)});
        const int best = Engine::PlayerPrefs::GetInt(PlayPrefKeys::LevelStars(lm->currentLevel));
        // With best = 2 the stars at 0 and 1 turn gold and the one at 2 stays empty; with 0 all
        // three are empty. Each star is painted again every time, so the last level's colours do
        // not linger.
        for (int i = 0; i < 3; ++i)
            if (stars[i])
                stars[i]->color = i < best ? kStarGold : kStarEmpty;
    }
};

// Dresses the kit's PreFailed component on the same object. OnEnable copies its message and works
// out the offer once per showing, while LateUpdate keeps the gem count current as long as the
// panel is open. The note is filled only by the Continue button in BuildPreFailed.
class PreFailedPanel : public Engine::Component {
public:
    Engine::Text* message = nullptr;
    Engine::Text* offer = nullptr;
    Engine::Text* gems = nullptr;
    Engine::Text* note = nullptr;
    void OnEnable() override {
        auto* p = GetComponent<Kit::View::PreFailed>();
        LevelManager* lm = LevelManager::THIS;
        // Cleared ahead of the early return, so a refusal from the last showing is gone even when
        // the kit component or the level manager is missing.
        if (note)
            note->text.clear();
        if (!p || !lm)
            return;
        message->text = p->message;
        // The kit's message comes from the kit's table; the label says by which entry.
        if (auto* own = message->sceneObject()->GetComponent<Kit::View::LocalizeText>())
            own->instanceId = p->messageId;
        // Missing level data counts as a level limited by moves.
        const bool time = lm->levelData && lm->levelData->limitType == Kit::LimitType::TIME;
        // The amount is asked of the continuation instead of being written here, so the label
        // follows its rule. With 5 extra on a moves level the offer reads "+" and then the counted
        // 5 moves.
        const int extra = lm->continuation.ExtraLimit(time ? Kit::LimitType::TIME : Kit::LimitType::MOVES);
        offer->text = "+" + Count(time ? T::Seconds : T::Moves, extra);
    }
    // Nothing here is told when the balance changes, so it is polled. Without an InitScript the
    // last text stays.
    void LateUpdate() override {
        if (auto* init = Kit::View::InitScript::Instance) {
            const std::string have = Count(T::Gems, init->Gems());
            // The label is written only when the words differ, so an unchanged balance leaves it
            // alone frame after frame.
            if (gems->text != have)
                gems->text = have;
        }
    }
};

// The click handlers keep plain pointers to the panel and the level manager, so both must live as
// long as the buttons do.
void BuildPause(LevelManager& lm, Kit::View::MenuReference& menus) {
    Engine::SceneObject* p = menus.Pause;
    MakeCanvas(p, 10);
    PanelLayout panel = PanelLayout::Modal(p);
    Localize(panel.Title("Paused"), "pause.title");
    LevelManager* controller = &lm;
    // Resume and Quit both hide the panel first, so it is already inactive when the level manager
    // takes over.
    Localize(panel.Button("Resume", "Resume", kGreen), "pause.resume")->onClick.Add([p, controller] {
        p->SetActive(false);
        controller->ResumeLevel();
    });
    Localize(panel.Button("Quit", "Quit level", kBlue), "pause.quit")->onClick.Add([p, controller] {
        p->SetActive(false);
        controller->QuitLevel();
    });
    panel.Finish();
    // The HUD's canvas must already exist under Level. ComposeGameSceneUi therefore runs BuildHud
    // before BuildMenus.
    Engine::SceneObject* hud = lm.Level->Find("Canvas");
    ButtonAt(hud, "PauseButton", "II", kHudPurple, {0, 1}, {20, -236}, {90, 80})
        ->onClick.Add([p, controller] {
            // The panel opens only when PauseLevel agrees; a refused pause changes nothing on the
            // screen.
            if (controller->PauseLevel())
                p->SetActive(true);
        });
}

void BuildMenuPlay(Kit::View::MenuReference& menus) {
    Engine::SceneObject* p = menus.MenuPlay;
    MakeCanvas(p, 10);
    PanelLayout panel = PanelLayout::Modal(p);
    // The component is added before its labels exist, so the panel must not be enabled with a
    // level loaded until title and target are set below.
    auto* view = p->AddComponent<MenuPlayPanel>();
    view->title = panel.Title("");
    view->target = panel.Body("Target", "", 34, 130);
    Engine::SceneObject* row = panel.Block("Stars", 110);
    for (int i = 0; i < 3; ++i) {
        Engine::Image* star = StarImage(panel.Card(), "Star" + std::to_string(i + 1), kStarEmpty);
        // The stars stand at x = -120, 0 and 120. The middle one is larger, 100 units against 84,
        // and has its own height offset. They are children of the card and take only their
        // position from the row's block.
        panel.PlaceInBlock(row, star->sceneObject(),
                           {-120.0f + 120.0f * static_cast<float>(i), i == 1 ? 50.0f : 58.0f},
                           i == 1 ? Engine::Vector2{100, 100} : Engine::Vector2{84, 84});
        view->stars[i] = star;
    }
    panel.Button("Play", Text(T::Play), kGreen)->onClick.Add([] { Kit::View::GUIUtils::StartGame(); });
    panel.Close("Close", [p] { p->SetActive(false); });
    panel.Finish();
}

void BuildPrePlay(Kit::View::MenuReference& menus) {
    Engine::SceneObject* p = menus.PrePlay;
    MakeCanvas(p, 10);
    PanelLayout panel = PanelLayout::Modal(p);
    Localize(panel.Title("Ready?"), "preplay.title");
    Engine::Text* goal = panel.Body("Target", "", 36, 120);
    // Fills the goal when the panel is enabled, not when it is built, because the level to play is
    // not fixed at build time. Without a loaded level the label keeps its last text.
    struct GoalText : Engine::Component {
        Engine::Text* label = nullptr;
        void OnEnable() override {
            if (LevelManager::THIS && LevelManager::THIS->levelData)
                label->text =
                    Text(Localization::PlayTexts::Goal, {TargetsOf(*LevelManager::THIS->levelData)});
        }
    };
    p->AddComponent<GoalText>()->label = goal;
    // The panel object must already carry the kit's PrePlay component, since the click uses it
    // unchecked. Closing goes through that component and not through SetActive, so the kit decides
    // what follows.
    auto* popup = p->GetComponent<Kit::View::PrePlay>();
    Localize(panel.Button("Go", "Go!", kGreen), "preplay.go")->onClick.Add([popup] { popup->Close(); });
    panel.Finish();
}

void BuildPreFailed(LevelManager& lm, Kit::View::MenuReference& menus) {
    Engine::SceneObject* p = menus.PreFailed;
    MakeCanvas(p, 10);
    PanelLayout panel = PanelLayout::Modal(p);
    auto* view = p->AddComponent<PreFailedPanel>();
    // The id given here is only a place holder: PreFailedPanel::OnEnable looks up this
    // LocalizeText and gives it the entry of the current message. Without the component that step
    // would be skipped.
    view->message = Localize(panel.Title(""), "");
    view->offer = panel.Body("Offer", "", 48, 70);
    view->gems = panel.Body("Gems", "", 30, 44);
    view->note = panel.Note();
    auto* offer = p->GetComponent<Kit::View::PreFailed>();
    // The kit component and the button's caption both take lm.FailedCost here, so the price shown
    // matches the one handed to the kit. The caption is worded once, so a later price change has
    // to update it too.
    offer->FailedCost = lm.FailedCost;
    Engine::Text* note = view->note;
    panel.Button("Continue", Text(T::ContinueFor, {Count(T::Gems, lm.FailedCost)}), kGreen)
        ->onClick.Add([offer, note] {
            // A refused continue says why where the player looks: just above the buttons.
            if (!offer->Continue())
                note->text = Text(T::NotEnoughGems);
        });
    // The click itself neither closes the panel nor continues the level; it only hands the panel
    // and the name "PreFailed" to the advert code.
    panel.Button("Video", Text(Localization::AdTexts::WatchVideo), kPink)->onClick.Add([p] {
        Ads::VideoPopups::ShowAdvert(p, "PreFailed");
    });
    panel.Button("GiveUp", Text(T::GiveUp), kBlue)->onClick.Add([offer] { offer->GiveUp(); });
    panel.Finish();
}

} // namespace

// The four builders above draw onto panel objects that menus already holds and create none of
// them, so those objects must be set before this call.
void BuildMenus(LevelManager& lm, Kit::View::MenuReference& menus) {
    BuildPause(lm, menus);
    BuildMenuPlay(menus);
    BuildPrePlay(menus);
    BuildPreFailed(lm, menus);
    BuildEndMenus(lm, menus);
    BuildGemsShop(menus);
}

} // namespace GameSceneParts

} // namespace Tovaro
