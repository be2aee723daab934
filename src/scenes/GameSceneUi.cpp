// Panels are canvases of their own so that activating a panel shows it; every text is large enough for a
// phone.
#include "src/scenes/GameSceneUi.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Procedural.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "kit/BoostShopPanel.h"
#include "kit/InitScript.h"
#include "kit/KitParts.h"
#include "kit/Menus.h"
#include "kit/core/LevelData.h"
#include "src/map/MapScreen.h"
#include "src/play/GameHud.h"
#include "src/play/LevelManager.h"
#include "src/play/PlayPrefKeys.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace Tovaro {

namespace {

using Engine::Color;
using Engine::UiFactory;
using Engine::Vector2;

const Color kPink{0.98f, 0.42f, 0.62f, 1};
const Color kOrange{0.99f, 0.60f, 0.22f, 1};
const Color kGreen{0.30f, 0.75f, 0.35f, 1};
const Color kBlue{0.25f, 0.55f, 0.95f, 1};
const Color kCream{1.0f, 0.97f, 0.92f, 1};
const Color kInk{0.25f, 0.12f, 0.30f, 1};

Engine::Canvas* MakeCanvas(Engine::SceneObject* o, int order) {
    auto* canvas = o->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = order;
    o->AddComponent<Engine::RectTransform>()->Stretch();
    return canvas;
}

Engine::Text* Label(Engine::SceneObject* parent, const std::string& name, const std::string& text, int size,
                    Color color, Vector2 anchor, Vector2 pos, Vector2 box) {
    Engine::Text* t = UiFactory::CreateText(parent, name, text, size, color);
    t->sceneObject()->GetComponent<Engine::RectTransform>()->Place(anchor, pos, box);
    return t;
}

Engine::Button* ButtonAt(Engine::SceneObject* parent, const std::string& name, const std::string& text,
                         Color color, Vector2 anchor, Vector2 pos, Vector2 box) {
    Engine::Button* b = UiFactory::CreateButton(parent, name, text, color);
    b->sceneObject()->GetComponent<Engine::RectTransform>()->Place(anchor, pos, box);
    return b;
}

// A dimmed backdrop with a rounded card in the middle; returns the card.
Engine::SceneObject* Card(Engine::SceneObject* panel, float height, Color color = kCream) {
    auto* dim = UiFactory::CreatePanel(panel, "Dim", {0.05f, 0.02f, 0.1f, 0.6f}, 0);
    dim->sceneObject()->GetComponent<Engine::RectTransform>()->Stretch();
    auto* card = UiFactory::CreatePanel(panel, "Image", color, 36);
    card->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {600, height});
    return card->sceneObject();
}

std::string TargetsOf(const Kit::LevelData& level) {
    std::string out;
    static const char* colors[] = {"red", "green", "blue", "yellow", "purple", "orange"};
    for (const Kit::TargetGoal& g : level.fields.front().targets) {
        if (!out.empty())
            out += ", ";
        switch (g.type) {
        case Kit::TargetKind::SCORE:
            out += "score " + std::to_string(g.count);
            break;
        case Kit::TargetKind::COLLECT:
            out += "collect " + std::to_string(g.count) + " " +
                   (g.color >= 0 && g.color < 6 ? colors[g.color] : "");
            break;
        case Kit::TargetKind::BLOCKS:
            out += "clear every block";
            break;
        case Kit::TargetKind::INGREDIENTS:
            out += "bring down " + std::to_string(g.count) + " ingredients";
            break;
        }
    }
    return out;
}

int LevelCount() {
    int count = 0;
    if (auto names = Engine::Resources::List("Levels"))
        for (const std::string& n : *names) {
            int v = 0;
            if (std::sscanf(n.c_str(), "Levels/Level_%d", &v) == 1)
                count = std::max(count, v);
        }
    return count;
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

void BuildMap(Engine::Scene& scene, LevelManager& lm) {
    Engine::SceneObject* map = scene.CreateObject("Canvas", lm.LevelsMap);
    MakeCanvas(map, 0);
    auto* bg = UiFactory::CreatePanel(map, "Background", {0.55f, 0.82f, 0.98f, 1}, 0);
    bg->sceneObject()->GetComponent<Engine::RectTransform>()->Stretch();
    Label(map, "Title", "Tovaro", 72, kPink, {0.5f, 1}, {0, -70}, {600, 100});
    auto* screen = map->AddComponent<MapScreen>();
    screen->livesLabel = Label(map, "Lives", "", 30, kInk, {0, 1}, {40, -150}, {260, 50});
    screen->livesLabel->alignment = Engine::TextAlignment::MiddleLeft;
    screen->gemsLabel = Label(map, "Gems", "", 30, kInk, {1, 1}, {-40, -150}, {260, 50});
    screen->gemsLabel->alignment = Engine::TextAlignment::MiddleRight;
    const int count = std::min(20, LevelCount());
    for (int i = 0; i < count; ++i) {
        const int level = i + 1;
        // A winding road: rows of four, alternating direction, bottom to top.
        const int row = i / 4;
        const int col = row % 2 == 0 ? i % 4 : 3 - i % 4;
        const Vector2 pos{-240.0f + 160.0f * static_cast<float>(col),
                          -460.0f + 190.0f * static_cast<float>(row)};
        Engine::Button* b = ButtonAt(map, "Level" + std::to_string(level), std::to_string(level), kOrange,
                                     {0.5f, 0.5f}, pos, {120, 120});
        if (auto* t = b->sceneObject()->GetComponentInChildren<Engine::Text>())
            t->fontSize = 44;
        b->onClick.Add([level] { MapScreen::Choose(level); });
        MapScreen::LevelButton entry;
        entry.level = level;
        entry.button = b;
        entry.face = b->sceneObject()->GetComponent<Engine::Image>();
        entry.stars = Label(map, "Stars" + std::to_string(level), "", 26, kInk, {0.5f, 0.5f},
                            {pos.x, pos.y - 82}, {150, 36});
        screen->buttons.push_back(entry);
    }
    if (count == 0)
        Label(map, "NoLevels", "No levels found in data/Levels", 32, kInk, {0.5f, 0.5f}, {0, 0}, {640, 80});
}

// The score bar along the bottom edge of the HUD, under the target. Its component sits on an object that is
// active on the map too, so it is awake when the level loads and receives the thresholds while the HUD is
// still hidden.
void BuildProgressBar(Engine::SceneObject* bar, Engine::SceneObject* holder) {
    const float width = 560;
    auto* track = UiFactory::CreatePanel(bar, "ProgressBar", {0.18f, 0.07f, 0.24f, 1}, 9);
    track->raycastTarget = false;
    track->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0}, {0, 12}, {width, 16});
    auto* fill = UiFactory::CreatePanel(track->sceneObject(), "Fill", {1.0f, 0.55f, 0.75f, 1}, 9);
    fill->raycastTarget = false;
    auto* fillRect = fill->sceneObject()->GetComponent<Engine::RectTransform>();
    fillRect->Place({0, 0.5f}, {0, 0}, {0, 16});
    auto* progress = holder->AddComponent<Kit::View::ProgressBarScript>();
    progress->fill = fillRect;
    progress->width = width;
    progress->currentScore = [] { return LevelManager::Score; };
    for (int i = 0; i < 3; ++i) {
        Engine::SceneObject* mark =
            UiFactory::CreateRect(track->sceneObject(), "Star" + std::to_string(i + 1));
        auto* rt = mark->GetComponent<Engine::RectTransform>();
        rt->Place({0, 0.5f}, {0, 0}, {28, 28});
        rt->pivot = {0.5f, 0.5f};
        auto* img = mark->AddComponent<Engine::Image>();
        img->sprite = Engine::Procedural::Star(64);
        img->raycastTarget = false;
        progress->starMarks[i] = img;
    }
}

void BuildHud(Engine::Scene& scene, LevelManager& lm) {
    Engine::SceneObject* hud = scene.CreateObject("Canvas", lm.Level);
    MakeCanvas(hud, 1);
    auto* bar = UiFactory::CreatePanel(hud, "Bar", {0.35f, 0.16f, 0.45f, 0.92f}, 28);
    bar->raycastTarget = false;
    bar->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 1}, {0, -20}, {680, 170});
    auto* h = hud->AddComponent<GameHud>();
    Engine::SceneObject* b = bar->sceneObject();
    h->levelLabel = Label(b, "Level", "", 30, kCream, {0, 1}, {30, -35}, {250, 44});
    h->levelLabel->alignment = Engine::TextAlignment::MiddleLeft;
    h->limitLabel = Label(b, "Moves", "", 44, {1, 0.9f, 0.4f, 1}, {0.5f, 1}, {0, -45}, {300, 60});
    h->scoreLabel = Label(b, "Score", "", 30, kCream, {1, 1}, {-30, -35}, {250, 44});
    h->scoreLabel->alignment = Engine::TextAlignment::MiddleRight;
    h->targetLabel = Label(b, "Target", "", 30, kCream, {0.5f, 0}, {0, 35}, {640, 44});
    // The state's name for scripts, on a canvas that stays active on the map as well.
    Engine::SceneObject* status = scene.CreateObject("Status");
    MakeCanvas(status, 30);
    auto* statusHud = status->AddComponent<GameHud>();
    statusHud->stateLabel = Label(status, "State", "", 1, {0, 0, 0, 0}, {0, 0}, {0, 0}, {1, 1});
    BuildProgressBar(b, status);
    for (Engine::SceneObject* word : lm.gratzWords) {
        MakeCanvas(word, 5);
        Label(word, "Text", word->name + "!", 84, kPink, {0.5f, 0.5f}, {0, 120}, {600, 120});
    }
    MakeCanvas(lm.NoMoreMatches, 5);
    Label(lm.NoMoreMatches, "Text", "No more moves!\nShuffling...", 56, kCream, {0.5f, 0.5f}, {0, 0},
          {640, 200});
    MakeCanvas(lm.FailedWord, 5);
    Label(lm.FailedWord, "Text", "Out of moves", 64, kCream, {0.5f, 0.5f}, {0, 0}, {640, 120});
}

// Boost buttons along the bottom: a press arms the boost, or opens the boost shop when none is left; bombs
// then wait for the item they go off on.
class BoostButton : public Engine::Component {
public:
    Kit::View::BoostIcon* movesIcon = nullptr;
    Kit::View::BoostIcon* timeIcon = nullptr;
    Kit::View::BoostIcon* icon = nullptr;
    Engine::Text* label = nullptr;
    std::string movesName, timeName, name;
    int price = 5;
    Kit::View::BoostShopPanel* shop = nullptr;
    void LateUpdate() override {
        // One button serves +5 moves on a moves level and +30 seconds on a time level.
        const bool timeLevel = LevelManager::THIS && LevelManager::THIS->levelData &&
                               LevelManager::THIS->levelData->limitType == Kit::LimitType::TIME;
        icon = timeLevel ? timeIcon : movesIcon;
        name = timeLevel ? timeName : movesName;
        if (!icon || !label || !Kit::View::InitScript::Instance)
            return;
        const int n = Kit::View::InitScript::Instance->BoostCount(icon->type);
        const std::string text =
            name + (n > 0 ? " x" + std::to_string(n) : " " + std::to_string(price) + "g");
        if (label->text != text)
            label->text = text;
        if (auto* img = GetComponent<Engine::Image>())
            img->color =
                icon->locked
                    ? Color{0.5f, 0.5f, 0.55f, 1}
                    : (LevelManager::THIS && LevelManager::THIS->ActivatedBoost() == icon ? kPink : kOrange);
    }
    void Press() {
        LevelManager* lm = LevelManager::THIS;
        if (!icon)
            return;
        auto* init = Kit::View::InitScript::Instance;
        if (!lm || !init || !lm->IsPlaying() || icon->locked || lm->ActivatedBoost())
            return;
        if (init->BoostCount(icon->type) > 0) {
            lm->SetActivatedBoost(icon);
            return;
        }
        if (!shop)
            return;
        Kit::View::BoostIcon* wanted = icon;
        shop->onBought = [wanted](Kit::BoostType) {
            LevelManager* c = LevelManager::THIS;
            // The boost stays in stock when play moved on while the shop was open.
            if (c && c->IsPlaying() && !wanted->locked && !c->ActivatedBoost())
                c->SetActivatedBoost(wanted);
        };
        shop->Open(icon->type, price);
    }
};

// Shows the boost the shop offers and says so when the gems do not reach.
class BoostShopView : public Engine::Component {
public:
    Engine::Text* title = nullptr;
    Engine::Text* priceLabel = nullptr;
    Engine::Text* note = nullptr;
    void LateUpdate() override {
        auto* shop = GetComponent<Kit::View::BoostShopPanel>();
        auto* init = Kit::View::InitScript::Instance;
        if (!shop)
            return;
        const std::string t = std::string("Buy ") + Kit::BoostTypeName(shop->boost);
        const std::string pr = std::to_string(shop->count) + " for " + std::to_string(shop->price) + " gems";
        const std::string n = shop->refused
                                  ? "Not enough gems"
                                  : (init ? "You have " + std::to_string(init->Gems()) + " gems" : "");
        if (title->text != t)
            title->text = t;
        if (priceLabel->text != pr)
            priceLabel->text = pr;
        if (note->text != n)
            note->text = n;
    }
};

Kit::View::BoostShopPanel* BuildBoostShop(Kit::View::MenuReference& menus) {
    Engine::SceneObject* p = menus.BoostShop;
    if (!p)
        return nullptr;
    MakeCanvas(p, 15);
    Engine::SceneObject* card = Card(p, 480);
    auto* shop = p->AddComponent<Kit::View::BoostShopPanel>();
    auto* view = p->AddComponent<BoostShopView>();
    view->title = Label(card, "Title", "", 54, kPink, {0.5f, 1}, {0, -80}, {560, 80});
    view->priceLabel = Label(card, "Price", "", 40, kInk, {0.5f, 1}, {0, -180}, {560, 60});
    view->note = Label(card, "Note", "", 30, kInk, {0.5f, 1}, {0, -250}, {560, 50});
    ButtonAt(card, "Buy", "Buy", kGreen, {0.5f, 0}, {0, 150}, {300, 90})->onClick.Add([shop] {
        shop->Buy();
    });
    ButtonAt(card, "Close", "Close", kBlue, {0.5f, 0}, {0, 45}, {220, 80})->onClick.Add([shop] {
        shop->Close();
    });
    return shop;
}

void BuildBoostBar(LevelManager& lm, Kit::View::BoostShopPanel* shop) {
    Engine::SceneObject* hud = lm.Level->Find("Canvas");
    auto find = [&lm](Kit::BoostType type) -> Kit::View::BoostIcon* {
        for (auto* b : lm.InGameBoosts)
            if (b && b->type == type)
                return b;
        return nullptr;
    };
    struct Slot {
        Kit::BoostType type;
        Kit::BoostType timeType; // the boost of the same button on a time level
        const char* name;
        const char* timeName;
    };
    const Slot slots[] = {{Kit::BoostType::ExtraMoves, Kit::BoostType::ExtraTime, "+5", "+30s"},
                          {Kit::BoostType::Bomb, Kit::BoostType::Bomb, "Bomb", "Bomb"},
                          {Kit::BoostType::ExplodeArea, Kit::BoostType::ExplodeArea, "Blast", "Blast"}};
    float x = -170;
    for (const Slot& slot : slots) {
        Kit::View::BoostIcon* moves = find(slot.type);
        Kit::View::BoostIcon* time = find(slot.timeType);
        if (!moves || !time)
            continue;
        Engine::Button* b = ButtonAt(hud, std::string("Boost") + Kit::BoostTypeName(slot.type), slot.name,
                                     kOrange, {0.5f, 0}, {x, 150}, {150, 80});
        x += 170;
        auto* bb = b->sceneObject()->AddComponent<BoostButton>();
        bb->movesIcon = moves;
        bb->timeIcon = time;
        bb->movesName = slot.name;
        bb->timeName = slot.timeName;
        bb->shop = shop;
        bb->label = b->sceneObject()->GetComponentInChildren<Engine::Text>();
        b->onClick.Add([bb] { bb->Press(); });
    }
}

void BuildMenus(LevelManager& lm, Kit::View::MenuReference& menus) {
    {
        Engine::SceneObject* p = menus.Pause;
        MakeCanvas(p, 10);
        Engine::SceneObject* card = Card(p, 440);
        Label(card, "Title", "Paused", 60, kPink, {0.5f, 1}, {0, -80}, {560, 80});
        LevelManager* controller = &lm;
        ButtonAt(card, "Resume", "Resume", kGreen, {0.5f, 0}, {0, 170}, {300, 100})
            ->onClick.Add([p, controller] {
                p->SetActive(false);
                if (LevelManager::GetGameStatus() == GameState::Pause) {
                    controller->SetGameStatus(GameState::WaitAfterClose);
                    controller->SetGameStatus(GameState::Playing);
                }
            });
        ButtonAt(card, "Quit", "Quit level", kBlue, {0.5f, 0}, {0, 50}, {300, 90})
            ->onClick.Add([p, controller] {
                p->SetActive(false);
                if (LevelManager::GetGameStatus() == GameState::Pause) {
                    controller->SetGameStatus(GameState::GameOver);
                    controller->BackToMap();
                }
            });
        Engine::SceneObject* hud = lm.Level->Find("Canvas");
        ButtonAt(hud, "PauseButton", "II", {0.35f, 0.16f, 0.45f, 0.9f}, {0, 1}, {20, -210}, {90, 80})
            ->onClick.Add([p, controller] {
                if (LevelManager::GetGameStatus() != GameState::Playing || controller->findMatchesStarted)
                    return;
                controller->SetGameStatus(GameState::Pause);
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
        Label(card, "Title", "Ready?", 60, kPink, {0.5f, 1}, {0, -80}, {560, 80});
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
        ButtonAt(card, "Go", "Go!", kGreen, {0.5f, 0}, {0, 40}, {220, 80})->onClick.Add([popup] {
            popup->Close();
        });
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
    LevelManager* controller = &lm;
    auto endMenu = [controller](Engine::SceneObject* p, const std::string& title, Color color, bool won) {
        MakeCanvas(p, 10);
        Engine::SceneObject* card = Card(p, 600);
        Label(card, "Title", title, 60, color, {0.5f, 1}, {0, -80}, {560, 80});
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

} // namespace

void ComposeGameSceneUi(Engine::Scene& scene, LevelManager& controller, Kit::View::MenuReference& menus,
                        bool devTools) {
    BuildMap(scene, controller);
    BuildHud(scene, controller);
    if (devTools) {
        Engine::SceneObject* hud = controller.Level->Find("Canvas");
        ButtonAt(hud, "BotMove", "Bot", {0.35f, 0.16f, 0.45f, 0.9f}, {1, 0}, {-70, 60}, {110, 70})
            ->onClick.Add([c = &controller] { c->AutoPlay(); });
        ButtonAt(hud, "BotWeak", "Weak", {0.35f, 0.16f, 0.45f, 0.9f}, {0, 0}, {70, 60}, {110, 70})
            ->onClick.Add([c = &controller] { c->AutoPlay(true); });
    }
    BuildMenus(controller, menus);
    BuildBoostBar(controller, BuildBoostShop(menus));
}

} // namespace Tovaro
