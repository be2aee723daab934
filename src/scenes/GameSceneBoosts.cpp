// One button per boost slot: its name, and under it the stock or, when none is left, the price with a gem.
#include "src/scenes/GameSceneParts.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/BoostShopPanel.h"
#include "kit/InitScript.h"
#include "kit/KitParts.h"
#include "kit/Menus.h"
#include "kit/core/LevelData.h"
#include "src/ads/AdTexts.h"
#include "src/ads/VideoPopups.h"
#include "src/localization/LookTexts.h"
#include "src/localization/PlayTexts.h"
#include "src/play/LevelManager.h"
#include "src/play/PlayWords.h"
#include "src/scenes/GameSceneWidgets.h"
#include "src/widgets/IconArt.h"
#include "src/widgets/PanelLayout.h"

#include <string>

namespace Tovaro {

namespace GameSceneParts {

using namespace GameSceneWidgets;
using Engine::Color;
using Localization::Count;
using Localization::Text;
namespace T = Localization::LookTexts;

namespace {

// Boost buttons along the bottom: a press arms the boost, or opens the boost shop when none is left; bombs
// then wait for the item they go off on.
class BoostButton : public Engine::Component {
public:
    // The two kit icons this button can stand for, set once by BuildBoostBar. Slots without a time
    // variant hold the same icon in both.
    Kit::View::BoostIcon* movesIcon = nullptr;
    Kit::View::BoostIcon* timeIcon = nullptr;
    // The icon in force, chosen anew by each LateUpdate. It is null until the first one, and Press
    // does nothing while it is null.
    Kit::View::BoostIcon* icon = nullptr;
    Engine::Text* label = nullptr;
    Engine::Text* stock = nullptr; // "x2", or the price beside the gem when none is left
    Engine::SceneObject* gem = nullptr;
    std::string movesName, timeName, name;
    // In gems. The same number is shown on the button and handed to the shop, so the two agree.
    int price = 5;
    Kit::View::BoostShopPanel* shop = nullptr;
    // Polls the level, stock and activated boost instead of being told of changes, so a purchase
    // or a new level shows up without any call to this button.
    void LateUpdate() override {
        // One button serves +5 moves on a moves level and +30 seconds on a time level.
        const bool timeLevel = LevelManager::THIS && LevelManager::THIS->levelData &&
                               LevelManager::THIS->levelData->limitType == Kit::LimitType::TIME;
        icon = timeLevel ? timeIcon : movesIcon;
        name = timeLevel ? timeName : movesName;
        if (!icon || !label || !Kit::View::InitScript::Instance)
            return;
        const int n = Kit::View::InitScript::Instance->BoostCount(icon->type);
        if (label->text != name)
            label->text = name;
        // With two in stock this gives "x2"; with none it gives the bare price, "5", and the gem
        // beside it supplies the unit.
        if (const std::string text = n > 0 ? "x" + std::to_string(n) : std::to_string(price);
            stock && stock->text != text)
            stock->text = text;
        // The gem's active flag doubles as the memory of which layout is in place, so alignment
        // and offset change only when the stock runs out or comes back. The layout set in
        // BuildBoostBar has to match the one for an empty stock.
        if (gem && stock && gem->activeSelf() != (n == 0)) {
            // The price and its gem stand centred together; the stock alone is centred.
            gem->SetActive(n == 0);
            stock->alignment =
                n == 0 ? Engine::TextAlignment::MiddleRight : Engine::TextAlignment::MiddleCenter;
            // With centred pivots, the 90 wide label at -38 ends at 7 and the 30 wide gem at 23
            // starts at 8, so the right-aligned price sits against the gem.
            stock->GetComponent<Engine::RectTransform>()->anchoredPosition.x = n == 0 ? -38 : 0;
        }
        // Grey for a locked icon wins over pink for the activated boost; orange is the resting
        // colour.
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
        // Only one boost can be active at a time: while one is, presses on every boost button are
        // ignored, including its own.
        if (!lm || !init || !lm->IsPlaying() || icon->locked || lm->ActivatedBoost())
            return;
        if (init->BoostCount(icon->type) > 0) {
            lm->SetActivatedBoost(icon);
            return;
        }
        if (!shop)
            return;
        // The callback runs after Press has returned, when LateUpdate may have switched the icon
        // field, so it keeps the icon the shop was opened for.
        Kit::View::BoostIcon* wanted = icon;
        // All the boost buttons share one shop, so each opening replaces the callback of the
        // button before it. It is set ahead of Open so that a purchase goes to this button's
        // boost.
        shop->onBought = [wanted](Kit::BoostType) {
            // Looked up again because the purchase comes later than the press.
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
    // BuildBoostShop must fill all four labels before the first LateUpdate, as Set uses them
    // without a null check.
    Engine::Text* title = nullptr;
    Engine::Text* priceLabel = nullptr;
    Engine::Text* gems = nullptr;
    Engine::Text* note = nullptr;
    void LateUpdate() override {
        // Found on the view's own object, so both components have to be added to the same panel.
        auto* shop = GetComponent<Kit::View::BoostShopPanel>();
        auto* init = Kit::View::InitScript::Instance;
        if (!shop)
            return;
        Set(title, Text(Localization::PlayTexts::BuyBoost, {PlayWords::BoostName(shop->boost)}));
        Set(priceLabel, Text(Localization::PlayTexts::CountFor, {shop->count, Count(T::Gems, shop->price)}));
        Set(gems, init ? Count(T::Gems, init->Gems()) : "");
        // Follows the shop's flag, so the note empties again as soon as the flag is cleared.
        Set(note, shop->refused ? Text(T::NotEnoughGems) : "");
    }

private:
    static void Set(Engine::Text* label, const std::string& text) {
        if (label->text != text)
            label->text = text;
    }
};

} // namespace

// Returns null when the menus have no boost shop. The buttons accept that: they still activate
// boosts in stock, and a press with none left does nothing.
Kit::View::BoostShopPanel* BuildBoostShop(Kit::View::MenuReference& menus) {
    Engine::SceneObject* p = menus.BoostShop;
    if (!p)
        return nullptr;
    MakeCanvas(p, 15);
    Widgets::PanelLayout panel = Widgets::PanelLayout::Modal(p);
    auto* shop = p->AddComponent<Kit::View::BoostShopPanel>();
    auto* view = p->AddComponent<BoostShopView>();
    view->title = panel.Title("");
    view->priceLabel = panel.Body("Price", "", 40, 60);
    view->gems = panel.Body("Gems", "", 30, 44);
    view->note = panel.Note();
    panel.Button("Buy", Text(Localization::PlayTexts::Buy), kGreen)->onClick.Add([shop] { shop->Buy(); });
    panel.Button("Video", Text(Localization::AdTexts::WatchVideo), kPink)->onClick.Add([shop] {
        Ads::VideoPopups::BuyBoostByVideo(shop);
    });
    panel.Close("Close", [shop] { shop->Close(); });
    panel.Finish();
    return shop;
}

// Needs the "Canvas" object that BuildHud creates under the level, so it has to run after
// BuildHud.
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
        std::string name;
        std::string timeName;
    };
    const std::string plusSeconds = PlayWords::BoostName(Kit::BoostType::ExtraTime);
    const std::string bomb = PlayWords::BoostName(Kit::BoostType::Bomb);
    const std::string blast = PlayWords::BoostName(Kit::BoostType::ExplodeArea);
    // Only the first slot changes with the level type: "+5" for ExtraMoves, the ExtraTime name on
    // a time level.
    const Slot slots[] = {{Kit::BoostType::ExtraMoves, Kit::BoostType::ExtraTime, "+5", plusSeconds},
                          {Kit::BoostType::Bomb, Kit::BoostType::Bomb, bomb, bomb},
                          {Kit::BoostType::ExplodeArea, Kit::BoostType::ExplodeArea, blast, blast}};
    // Three slots land at -170, 0 and 170; being 150 wide, they stand 20 apart.
    float x = -170;
    for (const Slot& slot : slots) {
        Kit::View::BoostIcon* moves = find(slot.type);
        Kit::View::BoostIcon* time = find(slot.timeType);
        // A slot missing either icon is left out before x advances, so the next button takes its
        // place and no gap remains.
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
        // Fetched before the "Stock" text is added below, so the search cannot return that one
        // instead of the button's caption.
        bb->label = b->sceneObject()->GetComponentInChildren<Engine::Text>();
        bb->label->fontSize = 28;
        bb->label->GetComponent<Engine::RectTransform>()->Place({0.5f, 1}, {0, -4}, {140, 40});
        // Starts in the price layout, right-aligned at -38, which LateUpdate leaves alone as long
        // as the gem is active and the stock is zero.
        bb->stock = Label(b->sceneObject(), "Stock", "", 26, kCream, {0.5f, 0}, {-38, 4}, {90, 34});
        bb->stock->bold = true;
        bb->stock->alignment = Engine::TextAlignment::MiddleRight;
        bb->gem = Icon(b->sceneObject(), "Gem", Widgets::IconArt::Gem(), {0.5f, 0}, {23, 6}, {30, 30})
                      ->sceneObject();
        b->onClick.Add([bb] { bb->Press(); });
    }
}

} // namespace GameSceneParts

} // namespace Tovaro
