// The menus that end or interrupt a level: the pre-complete banner, won, failed, the error panel and the
// life shop.
#include "src/scenes/GameSceneParts.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/InitScript.h"
#include "kit/LocalizeText.h"
#include "kit/Menus.h"
#include "src/ads/AdTexts.h"
#include "src/ads/VideoPopups.h"
#include "src/localization/LookTexts.h"
#include "src/localization/PlayTexts.h"
#include "src/play/Counter_.h"
#include "src/play/LevelManager.h"
#include "src/scenes/GameSceneWidgets.h"
#include "src/widgets/PanelLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Tovaro {

namespace GameSceneParts {

using namespace GameSceneWidgets;
using Engine::Color;
using Localization::Count;
using Localization::Text;
using Widgets::PanelLayout;
namespace T = Localization::LookTexts;

namespace {

constexpr int kRefillPrice = 20;

// The end menus show the score and stars of the level just played.
class ResultPanel : public Engine::Component {
public:
    Engine::Text* score = nullptr;
    Engine::Image* starImages[3] = {nullptr, nullptr, nullptr};
    // The points lines of the win menu take turns with "Keep playing!"; none shows until the menu says.
    std::vector<Engine::SceneObject*> pointsLines;
    void OnEnable() override {
        for (Engine::SceneObject* line : pointsLines)
            line->SetActive(false);
        LevelManager* lm = LevelManager::THIS;
        if (!lm)
            return;
        if (score)
            score->text = Text(Localization::PlayTexts::Score, {LevelManager::Score});
        const int s = std::clamp(lm->stars, 0, 3);
        for (int i = 0; i < 3; ++i)
            if (starImages[i])
                starImages[i]->color = i < s ? kStarGold : kStarEmpty;
    }
};

// The life shop says when the next life comes while it is open.
class LifeShopView : public Engine::Component {
public:
    Engine::Text* message = nullptr;
    Engine::Text* note = nullptr;
    void OnEnable() override { note->text.clear(); }
    void LateUpdate() override {
        auto* init = Kit::View::InitScript::Instance;
        if (!init)
            return;
        const int seconds = static_cast<int>(std::ceil(init->RestLifeTimer()));
        const std::string text = init->Lifes() >= init->CapOfLife
                                     ? Count(T::Lives, init->Lifes())
                                     : Text(T::NextLifeIn) + " " + Counter_::MinutesSeconds(seconds);
        if (message->text != text)
            message->text = text;
    }
};

// The kit's own label: its text comes from the kit's table when it shows.
void Localize(Engine::Text* label, const char* instanceId) {
    label->sceneObject()->AddComponent<Kit::View::LocalizeText>()->instanceId = instanceId;
}

// Held over the board for a moment between the bonus and the win menu.
void BuildPreCompleteBanner(Kit::View::MenuReference& menus) {
    Engine::SceneObject* p = menus.PreCompleteBanner;
    MakeCanvas(p, 9);
    Widgets::PanelColors colors;
    colors.title = kGreen;
    PanelLayout panel = PanelLayout::Modal(p, colors);
    Localize(panel.Title("Well done!", 64), "precomplete.banner");
    panel.Finish();
}

void BuildEndMenu(LevelManager& lm, Engine::SceneObject* p, const std::string& title, Color color, bool won) {
    MakeCanvas(p, 10);
    Widgets::PanelColors colors;
    colors.title = color;
    PanelLayout panel = PanelLayout::Modal(p, colors);
    Localize(panel.Title(title), won ? "complete.title" : "failed.title");
    auto* result = p->AddComponent<ResultPanel>();
    if (won) {
        Engine::SceneObject* row = panel.Block("StarsRow", 130);
        for (int i = 0; i < 3; ++i) {
            const float x = -130.0f + 130.0f * static_cast<float>(i);
            const float y = i == 1 ? 62.0f : 72.0f;
            const Engine::Vector2 size = i == 1 ? Engine::Vector2{124, 124} : Engine::Vector2{104, 104};
            // An empty slot under each star, so a level won with one star still shows three places.
            Engine::Image* slot = StarImage(panel.Card(), "StarSlot" + std::to_string(i + 1), kStarEmpty);
            panel.PlaceInBlock(row, slot->sceneObject(), {x, y}, size);
            Engine::Image* star = StarImage(panel.Card(), "Star" + std::to_string(i + 1), kStarGold);
            panel.PlaceInBlock(row, star->sceneObject(), {x, y}, size);
            result->starImages[i] = star;
        }
    }
    result->score = panel.Body("Score", "", 40, 56);
    if (won) {
        Engine::SceneObject* points = panel.Block("Points", 110);
        auto line = [&](const char* name, const std::string& text, int size, float y, float h) {
            Engine::Text* t = Label(panel.Card(), name, text, size, kPointsPink, {0.5f, 1}, {0, 0}, {520, h});
            panel.PlaceInBlock(points, t->sceneObject(), {0, y},
                               {PanelLayout::kWidth - 2 * PanelLayout::kPadding, h});
            result->pointsLines.push_back(t->sceneObject());
        };
        line("KeepPlaying", Text(Localization::PlayTexts::KeepPlaying), 34, 55, 60);
        line("LabelZarlePoints", Text(T::PointsBalance), 30, 22, 44);
        line("ScoreZarle", "", 44, 78, 60);
    }
    LevelManager* controller = &lm;
    auto buttons = panel.ButtonPair("Map", Text(T::Map), kBlue, "Retry", Text(T::PlayAgain), kGreen);
    buttons.first->onClick.Add([controller] { controller->BackToMap(); });
    buttons.second->onClick.Add([controller] { controller->PlayAgain(); });
    panel.Finish();
}

// The technical reason of an error goes to the log; the player reads a short title and a plain message.
void BuildErrorPanel(Kit::View::MenuReference& menus) {
    Engine::SceneObject* p = menus.ErrorPanel;
    MakeCanvas(p, 20);
    PanelLayout panel = PanelLayout::Modal(p);
    panel.Title(Text(T::ErrorTitle));
    panel.Body("Message", Text(T::LevelNotPlayable), 32, 130);
    panel.Button("OK", Text(T::Ok), kBlue)->onClick.Add([p] { p->SetActive(false); });
    panel.Finish();
}

void BuildLifeShop(Kit::View::MenuReference& menus) {
    Engine::SceneObject* p = menus.LiveShop;
    MakeCanvas(p, 15);
    PanelLayout panel = PanelLayout::Modal(p);
    panel.Title(Text(T::NoLives));
    auto* view = p->AddComponent<LifeShopView>();
    view->message = panel.Body("Message", "", 34, 60);
    view->note = panel.Note();
    Engine::Text* note = view->note;
    panel.Button("Buy", Text(T::RefillFor, {Count(T::Gems, kRefillPrice)}), kGreen)->onClick.Add([p, note] {
        auto* init = Kit::View::InitScript::Instance;
        if (init && init->SpendGems(kRefillPrice)) {
            init->AddLife(init->CapOfLife);
            p->SetActive(false);
        } else {
            note->text = Text(T::NotEnoughGems);
        }
    });
    panel.Button("Video", Text(Localization::AdTexts::WatchVideo), kPink)->onClick.Add([p] {
        Ads::VideoPopups::ShowAdvert(p, "LiveShop");
    });
    panel.Close("Close", [p] { p->SetActive(false); });
    panel.Finish();
}

} // namespace

void BuildEndMenus(LevelManager& lm, Kit::View::MenuReference& menus) {
    BuildPreCompleteBanner(menus);
    BuildEndMenu(lm, menus.MenuComplete, "Level complete!", kGreen, true);
    BuildEndMenu(lm, menus.MenuFailed, "Level failed", kPink, false);
    BuildErrorPanel(menus);
    BuildLifeShop(menus);
}

} // namespace GameSceneParts

} // namespace Tovaro
