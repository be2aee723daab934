// Menus are canvases of their own so that activating a panel shows it.
#include "src/scenes/GameSceneParts.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Procedural.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "kit/InitScript.h"
#include "kit/LocalizeText.h"
#include "kit/Menus.h"
#include "kit/core/LevelData.h"
#include "src/play/LevelManager.h"
#include "src/play/PlayPrefKeys.h"
#include "src/scenes/GameSceneWidgets.h"

#include <algorithm>
#include <string>

namespace Tovaro {

namespace GameSceneParts {

using namespace GameSceneWidgets;
using Engine::Color;
using Engine::UiFactory;
using Engine::Vector2;

namespace {

// The kit's own labels take their text from the kit's table when they show.
Engine::Text* Localize(Engine::Text* label, const char* instanceId) {
    label->sceneObject()->AddComponent<Kit::View::LocalizeText>()->instanceId = instanceId;
    return label;
}

Engine::Button* Localize(Engine::Button* button, const char* instanceId) {
    if (auto* label = button->sceneObject()->GetComponentInChildren<Engine::Text>(true))
        Localize(label, instanceId);
    return button;
}

// The pre-play menu: level number, target, best stars, Play.
class MenuPlayPanel : public Engine::Component {
public:
    Engine::Text* title = nullptr;
    Engine::Text* target = nullptr;
    Engine::Text* stars = nullptr;
    void OnEnable() override {
        LevelManager* lm = LevelManager::THIS;
        if (!lm || !lm->levelData)
            return;
        title->text = "Level " + std::to_string(lm->currentLevel);
        const std::string limit = std::to_string(lm->levelData->limit) +
                                  (lm->levelData->limitType == Kit::LimitType::TIME ? " seconds" : " moves");
        target->text = "Goal: " + TargetsOf(*lm->levelData) + "\nin " + limit;
        const int best = Engine::PlayerPrefs::GetInt(PlayPrefKeys::LevelStars(lm->currentLevel));
        stars->text = "Best: " + std::string(static_cast<std::size_t>(best), '*') +
                      std::string(static_cast<std::size_t>(3 - std::min(3, best)), '-');
    }
};

// The end menus show the score and stars of the level just played.
class ResultPanel : public Engine::Component {
public:
    Engine::Text* score = nullptr;
    void OnEnable() override {
        LevelManager* lm = LevelManager::THIS;
        if (!lm)
            return;
        if (score)
            score->text = "Score " + std::to_string(LevelManager::Score);
        const int s = std::clamp(lm->stars, 0, 3);
        for (int i = 0; i < 3; ++i)
            if (starImages[i])
                starImages[i]->color = i < s ? Color{1.0f, 0.80f, 0.15f, 1} : Color{0.85f, 0.82f, 0.80f, 1};
    }
    Engine::Image* starImages[3] = {nullptr, nullptr, nullptr};
};

class PreFailedPanel : public Engine::Component {
public:
    Engine::Text* message = nullptr;
    Engine::Text* offer = nullptr;
    Engine::Text* gems = nullptr;
    void OnEnable() override {
        auto* p = GetComponent<Kit::View::PreFailed>();
        LevelManager* lm = LevelManager::THIS;
        if (!p || !lm)
            return;
        message->text = p->message;
        const bool time = lm->levelData && lm->levelData->limitType == Kit::LimitType::TIME;
        const int extra = lm->continuation.ExtraLimit(time ? Kit::LimitType::TIME : Kit::LimitType::MOVES);
        offer->text = "+" + std::to_string(extra) + (time ? " seconds" : " moves");
        if (auto* init = Kit::View::InitScript::Instance)
            gems->text = "You have " + std::to_string(init->Gems()) + " gems";
    }
};

} // namespace

void BuildMenus(LevelManager& lm, Kit::View::MenuReference& menus) {
    {
        Engine::SceneObject* p = menus.Pause;
        MakeCanvas(p, 10);
        Engine::SceneObject* card = Card(p, 440);
        Localize(Label(card, "Title", "Paused", 60, kPink, {0.5f, 1}, {0, -80}, {560, 80}), "pause.title");
        LevelManager* controller = &lm;
        Localize(ButtonAt(card, "Resume", "Resume", kGreen, {0.5f, 0}, {0, 170}, {300, 100}), "pause.resume")
            ->onClick.Add([p, controller] {
                p->SetActive(false);
                controller->ResumeLevel();
            });
        Localize(ButtonAt(card, "Quit", "Quit level", kBlue, {0.5f, 0}, {0, 50}, {300, 90}), "pause.quit")
            ->onClick.Add([p, controller] {
                p->SetActive(false);
                controller->QuitLevel();
            });
        Engine::SceneObject* hud = lm.Level->Find("Canvas");
        ButtonAt(hud, "PauseButton", "II", {0.35f, 0.16f, 0.45f, 0.9f}, {0, 1}, {20, -210}, {90, 80})
            ->onClick.Add([p, controller] {
                if (controller->PauseLevel())
                    p->SetActive(true);
            });
    }
    {
        Engine::SceneObject* p = menus.MenuPlay;
        MakeCanvas(p, 10);
        Engine::SceneObject* card = Card(p, 620);
        auto* panel = p->AddComponent<MenuPlayPanel>();
        panel->title = Label(card, "Title", "", 60, kPink, {0.5f, 1}, {0, -70}, {560, 80});
        panel->target = Label(card, "Target", "", 34, kInk, {0.5f, 1}, {0, -210}, {540, 140});
        panel->stars = Label(card, "Stars", "", 40, kOrange, {0.5f, 1}, {0, -320}, {540, 60});
        ButtonAt(card, "Play", "Play", kGreen, {0.5f, 0}, {0, 150}, {320, 100})->onClick.Add([] {
            Kit::View::GUIUtils::StartGame();
        });
        ButtonAt(card, "Close", "Back", kBlue, {0.5f, 0}, {0, 40}, {220, 80})->onClick.Add([p] {
            p->SetActive(false);
        });
    }
    {
        Engine::SceneObject* p = menus.PrePlay;
        MakeCanvas(p, 10);
        Engine::SceneObject* card = Card(p, 360);
        Localize(Label(card, "Title", "Ready?", 60, kPink, {0.5f, 1}, {0, -80}, {560, 80}), "preplay.title");
        Engine::Text* goal = Label(card, "Target", "", 36, kInk, {0.5f, 0.5f}, {0, -40}, {560, 120});
        struct GoalText : Engine::Component {
            Engine::Text* label = nullptr;
            void OnEnable() override {
                if (LevelManager::THIS && LevelManager::THIS->levelData)
                    label->text = "Goal: " + TargetsOf(*LevelManager::THIS->levelData);
            }
        };
        p->AddComponent<GoalText>()->label = goal;
        auto* popup = p->GetComponent<Kit::View::PrePlay>();
        Localize(ButtonAt(card, "Go", "Go!", kGreen, {0.5f, 0}, {0, 40}, {220, 80}), "preplay.go")
            ->onClick.Add([popup] { popup->Close(); });
    }
    {
        Engine::SceneObject* p = menus.PreFailed;
        MakeCanvas(p, 10);
        Engine::SceneObject* card = Card(p, 620);
        auto* panel = p->AddComponent<PreFailedPanel>();
        panel->message = Label(card, "Message", "", 54, kPink, {0.5f, 1}, {0, -80}, {560, 80});
        panel->offer = Label(card, "Offer", "", 44, kInk, {0.5f, 1}, {0, -190}, {560, 70});
        panel->gems = Label(card, "Gems", "", 30, kInk, {0.5f, 1}, {0, -260}, {560, 50});
        auto* offer = p->GetComponent<Kit::View::PreFailed>();
        offer->FailedCost = lm.FailedCost;
        ButtonAt(card, "Continue", "Continue for " + std::to_string(lm.FailedCost) + " gems", kGreen,
                 {0.5f, 0}, {0, 160}, {460, 100})
            ->onClick.Add([offer] { offer->Continue(); });
        ButtonAt(card, "GiveUp", "Give up", kBlue, {0.5f, 0}, {0, 45}, {260, 80})->onClick.Add([offer] {
            offer->GiveUp();
        });
    }
    {
        // Held over the board for a moment between the bonus and the win menu.
        Engine::SceneObject* p = menus.PreCompleteBanner;
        MakeCanvas(p, 9);
        Engine::SceneObject* card = Card(p, 220);
        Localize(Label(card, "Title", "Well done!", 64, kGreen, {0.5f, 0.5f}, {0, 0}, {560, 100}),
                 "precomplete.banner");
    }
    LevelManager* controller = &lm;
    auto endMenu = [controller](Engine::SceneObject* p, const std::string& title, Color color, bool won) {
        MakeCanvas(p, 10);
        Engine::SceneObject* card = Card(p, 600);
        Localize(Label(card, "Title", title, 60, color, {0.5f, 1}, {0, -80}, {560, 80}),
                 won ? "complete.title" : "failed.title");
        auto* result = p->AddComponent<ResultPanel>();
        if (won)
            for (int i = 0; i < 3; ++i) {
                Engine::SceneObject* star = UiFactory::CreateRect(card, "Star" + std::to_string(i + 1));
                star->GetComponent<Engine::RectTransform>()->Place(
                    {0.5f, 1}, {-130.0f + 130.0f * static_cast<float>(i), i == 1 ? -170.0f : -190.0f},
                    i == 1 ? Vector2{130, 130} : Vector2{110, 110});
                auto* img = star->AddComponent<Engine::Image>();
                img->sprite = Engine::Procedural::Star(128);
                img->raycastTarget = false;
                result->starImages[i] = img;
            }
        result->score =
            Label(card, "Score", "", 40, kInk, {0.5f, 1}, {0, won ? -310.0f : -200.0f}, {560, 60});
        ButtonAt(card, "Map", "Map", kBlue, {0.5f, 0}, {-140, 60}, {240, 100})->onClick.Add([controller] {
            controller->BackToMap();
        });
        ButtonAt(card, "Retry", won ? "Again" : "Retry", kGreen, {0.5f, 0}, {140, 60}, {240, 100})
            ->onClick.Add([controller] { controller->PlayAgain(); });
    };
    endMenu(menus.MenuComplete, "Level complete!", kGreen, true);
    endMenu(menus.MenuFailed, "Level failed", kPink, false);
    {
        Engine::SceneObject* p = menus.ErrorPanel;
        MakeCanvas(p, 20);
        Engine::SceneObject* card = Card(p, 520);
        Label(card, "Title", "Sorry", 56, kPink, {0.5f, 1}, {0, -70}, {560, 80});
        Label(card, "Message", "", 28, kInk, {0.5f, 0.5f}, {0, 10}, {560, 260});
        ButtonAt(card, "OK", "OK", kBlue, {0.5f, 0}, {0, 50}, {220, 90})->onClick.Add([p] {
            p->SetActive(false);
        });
    }
    {
        Engine::SceneObject* p = menus.LiveShop;
        MakeCanvas(p, 15);
        Engine::SceneObject* card = Card(p, 480);
        Label(card, "Title", "No lives left", 54, kPink, {0.5f, 1}, {0, -80}, {560, 80});
        Label(card, "Message", "A life comes back every 15 minutes,\nor refill now for 20 gems.", 30, kInk,
              {0.5f, 0.5f}, {0, 10}, {560, 120});
        // The refusal note is cleared each time the shop opens.
        struct RefusalNote : Engine::Component {
            Engine::Text* label = nullptr;
            void OnEnable() override { label->text.clear(); }
        };
        Engine::Text* note = Label(card, "Note", "", 30, kPink, {0.5f, 0}, {0, 250}, {560, 50});
        p->AddComponent<RefusalNote>()->label = note;
        ButtonAt(card, "Buy", "Refill for 20 gems", kGreen, {0.5f, 0}, {0, 150}, {420, 90})
            ->onClick.Add([p, note] {
                auto* init = Kit::View::InitScript::Instance;
                if (init && init->SpendGems(20)) {
                    init->AddLife(init->CapOfLife);
                    p->SetActive(false);
                } else {
                    note->text = "Not enough gems";
                }
            });
        ButtonAt(card, "Close", "Close", kBlue, {0.5f, 0}, {0, 45}, {220, 80})->onClick.Add([p] {
            p->SetActive(false);
        });
    }
}

} // namespace GameSceneParts

} // namespace Tovaro
