// Both modals are one card over a dimmed screen: the pages in the middle, previous and next (or the page's
// own button) below, a close button in the corner.
#include "src/scenes/StartScreenModals.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "src/core/BuildSettings.h"
#include "src/localization/LanguageManager.h"
#include "src/localization/LocalizeTextId.h"
#include "src/shell/ShellPrefKeys.h"
#include "src/ui/ModalManager.h"

#include <string>

namespace Tovaro::StartScreenModals {

namespace {

using Engine::SceneObject;
using Localization::LanguageManager;
using UI::ModalManager;
using UI::ModalPainel;

constexpr int nextTextId = 4, previousTextId = 5, gotItTextId = 7;
// Title and text of each tutorial page.
constexpr int tutorialTexts[3][2] = {{10, 11}, {15, 12}, {16, 13}};
constexpr int newsTitleTextId = 14, newLevelsTextId = 17;
// The server's page lists are named by the list= argument.
constexpr const char* newsPagesPath = "/api/modal/pages?list=news";

const Engine::Color kTitleColor = Engine::Color::FromHex("#7A1F45");
const Engine::Color kBodyColor = Engine::Color::FromHex("#3C4A5E");

void Place(SceneObject* object, Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size) {
    object->GetComponent<Engine::RectTransform>()->Place(anchor, position, size);
}

// The component must see its final id when it wakes, so the object is activated after it is set.
void Localize(Engine::Text* text, int id) {
    SceneObject* object = text->sceneObject();
    bool active = object->activeSelf();
    object->SetActive(false);
    object->AddComponent<Localization::LocalizeTextId>()->idText = id;
    object->SetActive(active);
}

struct Card {
    SceneObject* pages = nullptr;
    Engine::Text* header = nullptr;
    ModalManager* modal = nullptr;
};

// The modal's root is `name`, inactive until the modal is shown.
Card BuildCard(SceneObject* canvas, const std::string& name, bool withHeader) {
    SceneObject* root = Engine::UiFactory::CreateRect(canvas, name);
    root->SetActive(false);
    auto* dim = root->AddComponent<Engine::Image>();
    dim->color = Engine::Color(0, 0, 0, 0.55f);
    dim->raycastTarget = true;
    SceneObject* card = Engine::UiFactory::CreatePanel(root, "Card", Engine::Color::White())->sceneObject();
    Place(card, {0.5f, 0.5f}, {0, 0}, {620, 760});

    Card made;
    if (withHeader) {
        made.header = Engine::UiFactory::CreateText(card, "Header", "", 40, kTitleColor);
        made.header->bold = true;
        Place(made.header->sceneObject(), {0.5f, 1}, {0, -70}, {500, 70});
    }
    made.pages = Engine::UiFactory::CreateRect(card, "Pages");
    Place(made.pages, {0.5f, 0.5f}, {0, withHeader ? 40.0f : 80.0f}, {580, withHeader ? 480.0f : 560.0f});

    ModalManager* modal = root->AddComponent<ModalManager>();
    auto* next = Engine::UiFactory::CreateButton(card, "Next", "");
    Place(next->sceneObject(), {1, 0}, {-30, 40}, {250, 80});
    Localize(next->sceneObject()->GetComponentInChildren<Engine::Text>(true), nextTextId);
    auto* previous = Engine::UiFactory::CreateButton(card, "Previous", "", Engine::Color::FromHex("#9AA4B5"));
    Place(previous->sceneObject(), {0, 0}, {30, 40}, {250, 80});
    Localize(previous->sceneObject()->GetComponentInChildren<Engine::Text>(true), previousTextId);
    auto* custom = Engine::UiFactory::CreateButton(card, "Custom", "", Engine::Color::FromHex("#2EAA62"));
    Place(custom->sceneObject(), {1, 0}, {-30, 40}, {250, 80});
    auto* close = Engine::UiFactory::CreateButton(card, "Close", "X", Engine::Color::FromHex("#E2457A"));
    Place(close->sceneObject(), {1, 1}, {-20, -20}, {70, 70});
    modal->nextButton = next;
    modal->previousButton = previous;
    modal->customButton = custom;
    modal->closeButton = close;
    modal->customButtonText = custom->sceneObject()->GetComponentInChildren<Engine::Text>(true);
    made.modal = modal;
    return made;
}

// A page of fixed content: a title and a text, both localized.
ModalPainel* AddPage(SceneObject* pages, const std::string& name, int titleId, int textId) {
    SceneObject* page = Engine::UiFactory::CreateRect(pages, name);
    auto* title = Engine::UiFactory::CreateText(page, "Title", "", 40, kTitleColor);
    title->bold = true;
    Place(title->sceneObject(), {0.5f, 1}, {0, -60}, {560, 70});
    Localize(title, titleId);
    auto* body = Engine::UiFactory::CreateText(page, "Text", "", 30, kBodyColor);
    Place(body->sceneObject(), {0.5f, 1}, {0, -230}, {540, 240});
    Localize(body, textId);
    return page->AddComponent<ModalPainel>();
}

// A page that writes its own content when shown: its title into the modal's header, its text onto the page
// and, with a picture, the picture above the text.
ModalPainel* AddCustomPage(SceneObject* parent, const std::string& name, bool withPicture) {
    SceneObject* page = Engine::UiFactory::CreateRect(parent, name);
    auto* body = Engine::UiFactory::CreateText(page, "Text", "", 30, kBodyColor);
    Place(body->sceneObject(), {0.5f, 1}, {0, withPicture ? -320.0f : -150.0f}, {540, 200});
    auto* painel = page->AddComponent<ModalPainel>();
    painel->typePainel = UI::TypePainel::Custom;
    painel->descriptionText = body;
    if (withPicture) {
        auto* picture = Engine::UiFactory::CreatePanel(page, "Picture", Engine::Color::White(), 0);
        picture->raycastTarget = false;
        Place(picture->sceneObject(), {0.5f, 1}, {0, -110}, {360, 180});
        // Without a picture from the server the panel stays white on the white card.
        painel->image = picture;
    }
    return painel;
}

SceneObject* BuildServerPage(SceneObject* parent) {
    return AddCustomPage(parent, "ServerPage", true)->sceneObject();
}

} // namespace

ModalManager* BuildTutorial(SceneObject* canvas) {
    Card card = BuildCard(canvas, "Tutorial", false);
    ModalManager::PainelsType list;
    for (int i = 0; i < 3; ++i)
        list.modalPainels.emplace_back(
            AddPage(card.pages, "Page" + std::to_string(i), tutorialTexts[i][0], tutorialTexts[i][1]));
    ModalPainel* last = list.modalPainels.back().Get();
    last->showCustomButton = true;
    last->customButtonText = LanguageManager::GetStringId(gotItTextId);

    ModalManager* modal = card.modal;
    modal->painelsTypes = {list};
    modal->appearOnce = true;
    modal->keyPrefsAppearOnce = ShellPrefKeys::TutorialAppearOnce;
    Engine::Ref<ModalManager> self(modal);
    auto dismiss = [self] {
        if (ModalManager* m = self.Get()) {
            m->CompleteAppearOnce();
            m->CloseModal();
        }
    };
    last->onCustomEvent.Add(dismiss);
    modal->closeButton.Get()->onClick.Add(dismiss);
    return modal;
}

ModalManager* BuildNews(SceneObject* canvas) {
    Card card = BuildCard(canvas, "NewsModal", true);
    // Coming back from a server page writes the news title back into the header.
    ModalPainel* newLevels = AddCustomPage(card.pages, "NewLevels", false);
    newLevels->titleText = card.header;
    newLevels->title = LanguageManager::GetStringId(newsTitleTextId);
    newLevels->description = LanguageManager::GetStringId(newLevelsTextId);

    ModalManager* modal = card.modal;
    modal->headerText = card.header;
    modal->painelParent = card.pages;
    modal->painelTemplate = BuildServerPage;
    ModalManager::PainelsType local;
    local.modalPainels.emplace_back(newLevels);
    ModalManager::PainelsType server{{}, UI::TypePainelList::NetworkDynamic};
    server.urlRequest = BuildSettings::Instance().storeHost + newsPagesPath;
    modal->painelsTypes = {local, server};
    return modal;
}

} // namespace Tovaro::StartScreenModals
