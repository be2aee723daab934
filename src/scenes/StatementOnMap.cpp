#include "src/scenes/StatementOnMap.h"
#include "src/scenes/PanelParts.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "src/localization/LookTexts.h"
#include "src/redeem/ExtractPointsAnimation.h"
#include "src/redeem/ExtractPointsManager.h"
#include "src/redeem/RedeemTexts.h"
#include "src/widgets/PanelLayout.h"
#include "src/widgets/Row.h"
#include "src/widgets/Table.h"

#include <string>

namespace Tovaro {

namespace {

using Localization::Text;
using Widgets::PanelLayout;
namespace R = Localization::RedeemTexts;
namespace L = Localization::LookTexts;

// Over the redemption menus (15), under the loading spinner.
constexpr int kSortingOrder = 16;
constexpr float kEntryHeight = 56;
constexpr int kEntriesShown = 6;
const Engine::Color kRowColor{1, 1, 1, 0.08f};
const Engine::Color kAccent{0.55f, 0.35f, 0.85f, 1};
const Engine::Color kDot{0.95f, 0.3f, 0.3f, 1};

// One movement: its date, what it was and its signed amount.
Engine::SceneObject* EntryRow(Engine::SceneObject* parent) {
    Engine::Image* back = Engine::UiFactory::CreatePanel(parent, "Entry", kRowColor, 10);
    Engine::SceneObject* object = back->sceneObject();
    object->GetComponent<Engine::RectTransform>()->Place({0.5f, 1}, {0, 0}, {520, kEntryHeight - 6});
    auto* row = object->AddComponent<Row>();
    auto text = [object](const char* name, float x, float width, Engine::TextAlignment alignment) {
        Engine::Text* t = Engine::UiFactory::CreateText(object, name, "", 22);
        t->alignment = alignment;
        t->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0, 0.5f}, {x, 0},
                                                                       {width, kEntryHeight - 14});
        return Engine::Ref<Engine::Text>(t);
    };
    row->texts = {text("Date", 12, 130, Engine::TextAlignment::MiddleLeft),
                  text("Description", 146, 260, Engine::TextAlignment::MiddleLeft),
                  text("Points", 410, 100, Engine::TextAlignment::MiddleRight)};
    return object;
}

Engine::SceneObject* BuildError(Engine::Scene& scene) {
    Engine::SceneObject* object = PanelParts::HiddenCanvas(scene, "StatementError", kSortingOrder);
    PanelLayout layout = PanelLayout::Modal(object);
    layout.Title(Text(L::ErrorTitle), 44);
    layout.Body("Text", Text(L::Unexpected), 28, 90);
    Engine::Button* ok = layout.Button("Ok", Text(L::Ok), kAccent);
    ok->onClick.Add([ref = Engine::Ref<Engine::SceneObject>(object)] {
        if (auto* o = ref.Get())
            o->SetActive(false);
    });
    layout.Finish();
    return object;
}

} // namespace

Engine::SceneObject* BuildStatement(Engine::Scene& scene) {
    Engine::SceneObject* object = PanelParts::HiddenCanvas(scene, "Statement", kSortingOrder);
    PanelLayout layout = PanelLayout::Modal(object);
    layout.Title(Text(R::Statement), 44);
    PanelLayout::ScrollList list = layout.List("Entries", 540, kEntryHeight * kEntriesShown, 4);
    auto* table = list.scroll->sceneObject()->AddComponent<Table>();
    table->content = Engine::Ref<Engine::SceneObject>(list.content);
    table->rowTemplate = EntryRow;

    // The balance under the list: its caption, then the number the manager writes.
    Engine::SceneObject* balance = layout.Block("Balance", 50);
    Engine::Text* caption =
        Engine::UiFactory::CreateText(layout.Card(), "BalanceLabel", Text(L::PointsBalance), 26);
    caption->alignment = Engine::TextAlignment::MiddleLeft;
    layout.PlaceInBlock(balance, caption->sceneObject(), {-110, 25}, {300, 40});
    Engine::Text* number = Engine::UiFactory::CreateText(layout.Card(), "BalanceValue", "", 30);
    number->bold = true;
    number->alignment = Engine::TextAlignment::MiddleRight;
    layout.PlaceInBlock(balance, number->sceneObject(), {150, 25}, {200, 40});
    auto* result = balance->AddComponent<Row>();
    result->texts = {Engine::Ref<Engine::Text>(number)};

    auto* manager = object->AddComponent<ExtractPoints::ExtractPointsManager>();
    manager->tablePoints = table;
    manager->resultRow = result;
    manager->errorModal = BuildError(scene);
    layout.Close("Close", [ref = Engine::Ref<Engine::SceneObject>(object)] {
        if (auto* o = ref.Get())
            o->SetActive(false);
    });
    layout.Finish();
    return object;
}

void StatementDoor(PanelLayout& menu, Engine::SceneObject* menuObject, Engine::SceneObject* statement) {
    if (!statement)
        return;
    Engine::Button* door = menu.Button("Statement", Text(R::Statement), kAccent);
    // The dot on the door until the statement has been opened once.
    Engine::Image* dot = Engine::UiFactory::CreatePanel(door->sceneObject(), "Attention", kDot, 12);
    dot->sceneObject()->GetComponent<Engine::RectTransform>()->Place({1, 1}, {-14, -14}, {24, 24});
    auto* animation = door->sceneObject()->AddComponent<ExtractPoints::ExtractPointsAnimation>();
    animation->buttonAnimation = Engine::Ref<Engine::SceneObject>(dot->sceneObject());
    if (auto* manager = statement->GetComponent<ExtractPoints::ExtractPointsManager>())
        if (!manager->buttonAnimation.Get())
            manager->buttonAnimation = Engine::Ref<Engine::SceneObject>(dot->sceneObject());
    door->onClick.Add([m = Engine::Ref<Engine::SceneObject>(menuObject),
                       s = Engine::Ref<Engine::SceneObject>(statement),
                       d = Engine::Ref<Engine::SceneObject>(dot->sceneObject())] {
        if (auto* o = m.Get())
            o->SetActive(false);
        if (auto* own = d.Get())
            own->SetActive(false);
        if (auto* panel = s.Get())
            panel->SetActive(true);
    });
}

} // namespace Tovaro
