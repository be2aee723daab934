/*
 * Builds a screen on which the loading overlay, the tutorial modal, the connection panel and the
 * status warning can be tried by hand or from a script. Compose creates the canvas with its
 * control buttons, the tutorial, a second canvas for the network switch, and the objects that
 * carry the connection and status components. Switching the language and reloading both load this
 * scene again by its build index, which Register works out beforehand. The language and the
 * forced-offline flag live outside the scene, so Compose reads them each time to choose its
 * labels.
 */
#include "app/scenes/UiShellShowcase.h"

#include "common/EndpointIds.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/web/WebRequest.h"
#include "src/localization/LanguageManager.h"
#include "src/localization/LanguageSettingsScriptable.h"
#include "src/localization/LocalizeTextId.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/net/StoreHostReachability.h"
#include "src/net/URLId.h"
#include "src/ui/CheckConnectionInternet.h"
#include "src/ui/ConnectionModal.h"
#include "src/ui/ConnectionModalManager.h"
#include "src/ui/Loading.h"
#include "src/ui/ModalManager.h"
#include "src/ui/ModalWarningStatus.h"
#include "src/ui/SystemStatusWarning.h"

namespace Tovaro::UI {

namespace {

using Engine::SceneObject;
using Localization::LanguageManager;
using Localization::LanguageSettingsScriptable;
using Localization::SystemLanguage;

// Text ids of the tutorial: title and text of each page, and the buttons.
constexpr int pageTexts[3][2] = {{10, 11}, {15, 12}, {16, 13}};
// The first two ids go to LocalizeTextId components on the buttons. The third is looked up when
// the tutorial is opened and stored on the page that shows the custom button.
constexpr int nextTextId = 4, previousTextId = 5, gotItTextId = 7;

// Shows what the watcher last found, so that a script can wait for the recovery.
class ConnectionStateLabel : public Engine::Component {
public:
    Engine::Ref<Engine::Text> label;
    void Update() override {
        Engine::Text* text = label.Get();
        auto* watcher = Networking::CheckConnectionInternet::Instance.Get();
        // Until a watcher exists the label keeps the text it has, which is empty at first.
        if (!text || !watcher)
            return;
        // None means that no check has given a result yet. It is tested first so that the initial
        // value of isConnection is not shown as if it were a finding.
        if (watcher->stateConection == Networking::StateConection::None)
            text->text = "Conexão: verificando...";
        else
            text->text =
                Networking::CheckConnectionInternet::isConnection ? "Conexão: ok" : "Conexão: perdida";
    }
};

Engine::Text* Localized(Engine::Text* text, int id) {
    // The component must see its final id when it wakes, so the object is activated after it is set.
    SceneObject* object = text->sceneObject();
    // This is the object's own flag, not whether its parents are active. Tutorial labels sit under
    // an inactive root but still read true here, so they are switched back on and wake when the
    // root is shown; a label hidden on purpose stays hidden.
    bool active = object->activeSelf();
    object->SetActive(false);
    object->AddComponent<Localization::LocalizeTextId>()->idText = id;
    object->SetActive(active);
    return text;
}

void Place(SceneObject* object, Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size) {
    object->GetComponent<Engine::RectTransform>()->Place(anchor, position, size);
}

// y is measured from the top edge of the parent, so it is negative going down. Callers step by 110
// with a height of 84, which leaves 26 between neighbouring buttons; a new button should keep that
// step.
Engine::Button* ControlButton(SceneObject* parent, const char* name, const std::string& label, float y) {
    auto* button = Engine::UiFactory::CreateButton(parent, name, label);
    Place(button->sceneObject(), {0.5f, 1}, {0, y}, {560, 84});
    return button;
}

// Keeps the loading overlay up for at least slowRequestSeconds. The deadline is taken before the
// request starts, so the request's own time counts towards it: one that uses a third of the period
// leaves two thirds to wait, and one that outlasts it closes the overlay as soon as it ends.
Engine::Routine SlowRequest() {
    Loading::ShowLoading();
    double until = Engine::Time::realtimeSinceStartup() + UiShellShowcase::slowRequestSeconds;
    // Without a URL the request is skipped, but the overlay still stays for the full period. A
    // failed request is only logged and goes on to the same wait, so both cases reach
    // CloseLoading.
    if (auto url = LocalizeURL::URLId(Common::EndpointIds::kSystemStatus.id).GetURL()) {
        auto request = Engine::WebRequest::Get(*url, Networking::NetworkRequestCoroutines::RequestOptions());
        co_await request;
        Engine::Log::Info(std::string("Slow request finished: ") +
                          (request.Succeeded() ? "ok" : request.Error()));
    }
    co_await Engine::WaitUntil([until] { return Engine::Time::realtimeSinceStartup() >= until; });
    Loading::CloseLoading();
}

ModalManager* BuildTutorial(SceneObject* canvas) {
    SceneObject* root = Engine::UiFactory::CreateRect(canvas, "Tutorial");
    // Inactive before any component is added, so ModalManager does not wake until its pages and
    // buttons have been assigned below. The caller opens the tutorial with ShowModal.
    root->SetActive(false);
    auto* dim = root->AddComponent<Engine::Image>();
    dim->color = Engine::Color(0, 0, 0, 0.55f);
    // The dim layer takes the pointer, so the controls behind an open tutorial cannot be pressed.
    dim->raycastTarget = true;
    auto* card = Engine::UiFactory::CreatePanel(root, "Card", Engine::Color::White());
    Place(card->sceneObject(), {0.5f, 0.5f}, {0, 0}, {620, 760});
    SceneObject* pages = Engine::UiFactory::CreateRect(card->sceneObject(), "Pages");
    Place(pages, {0.5f, 0.5f}, {0, 80}, {580, 560});

    ModalManager::PainelsType list;
    // The bound must match the rows of pageTexts: row i gives the title and body ids of page i,
    // and the badge shows i + 1.
    for (int i = 0; i < 3; ++i) {
        SceneObject* page = Engine::UiFactory::CreateRect(pages, "Page" + std::to_string(i));
        auto* badge = Engine::UiFactory::CreatePanel(page, "Badge",
                                                     Engine::Color::FromHex(i == 0   ? "#E2457A"
                                                                            : i == 1 ? "#F5A623"
                                                                                     : "#3478E6"),
                                                     60);
        Place(badge->sceneObject(), {0.5f, 1}, {0, -20}, {120, 120});
        auto* number = Engine::UiFactory::CreateText(badge->sceneObject(), "Number", std::to_string(i + 1),
                                                     56, Engine::Color::White());
        number->bold = true;
        auto* title = Engine::UiFactory::CreateText(page, "Title", "", 40, Engine::Color::FromHex("#7A1F45"));
        title->bold = true;
        Place(title->sceneObject(), {0.5f, 1}, {0, -170}, {560, 70});
        Localized(title, pageTexts[i][0]);
        auto* body = Engine::UiFactory::CreateText(page, "Text", "", 28, Engine::Color::FromHex("#3C4A5E"));
        Place(body->sceneObject(), {0.5f, 1}, {0, -290}, {540, 200});
        Localized(body, pageTexts[i][1]);
        auto* painel = page->AddComponent<ModalPainel>();
        // Only the last page asks for the custom button, which closes the tutorial.
        if (i == 2)
            painel->showCustomButton = true;
        list.modalPainels.emplace_back(painel);
    }

    auto* modal = root->AddComponent<ModalManager>();
    // The manager gets a copy of the list, but the entries of both refer to the same page
    // components. That is why the handler added through the local list further down also works for
    // the manager's pages.
    modal->painelsTypes = {list};
    auto* next = Engine::UiFactory::CreateButton(card->sceneObject(), "Next", "");
    Place(next->sceneObject(), {1, 0}, {-30, 40}, {250, 80});
    // The tutorial is still inactive here; passing true makes the search include inactive objects,
    // without which the label would not be found.
    Localized(next->sceneObject()->GetComponentInChildren<Engine::Text>(true), nextTextId);
    auto* previous = Engine::UiFactory::CreateButton(card->sceneObject(), "Previous", "",
                                                     Engine::Color::FromHex("#9AA4B5"));
    Place(previous->sceneObject(), {0, 0}, {30, 40}, {250, 80});
    Localized(previous->sceneObject()->GetComponentInChildren<Engine::Text>(true), previousTextId);
    auto* custom =
        Engine::UiFactory::CreateButton(card->sceneObject(), "Custom", "", Engine::Color::FromHex("#2EAA62"));
    // Same anchor, offset and size as Next, so the two cover the same spot and only one should be
    // visible at a time. The page's showCustomButton flag marks where this one belongs.
    Place(custom->sceneObject(), {1, 0}, {-30, 40}, {250, 80});
    auto* close =
        Engine::UiFactory::CreateButton(card->sceneObject(), "Close", "X", Engine::Color::FromHex("#E2457A"));
    Place(close->sceneObject(), {1, 1}, {-20, -20}, {70, 70});
    modal->nextButton = next;
    modal->previousButton = previous;
    modal->customButton = custom;
    modal->closeButton = close;
    // This label gets no LocalizeTextId, unlike Next and Previous: its wording belongs to the page
    // and is filled in when the tutorial is opened.
    modal->customButtonText = custom->sceneObject()->GetComponentInChildren<Engine::Text>(true);
    Engine::Ref<ModalManager> self(modal);
    list.modalPainels.back()->onCustomEvent.Add([self] {
        if (ModalManager* m = self.Get())
            m->CloseModal();
    });
    return modal;
}

void Compose(Engine::Scene& scene, int buildIndex) {
    Engine::Canvas* canvas = Engine::UiFactory::CreateCanvas(scene, "Canvas");
    SceneObject* canvasObject = canvas->sceneObject();
    auto* background = canvasObject->AddComponent<Engine::Image>();
    background->color = Engine::Color::FromHex("#FCE9F1");
    background->raycastTarget = false;

    auto* title = Engine::UiFactory::CreateText(canvasObject, "Title", "Tovaro: UI shell", 44,
                                                Engine::Color::FromHex("#7A1F45"));
    title->bold = true;
    Place(title->sceneObject(), {0.5f, 1}, {0, -60}, {680, 70});
    // A current language of English or Portuguese decides by itself; with another one, such as
    // French, the default language decides. The result sets both the language label and the switch
    // button, which offers the opposite language.
    bool english = LanguageManager::currentLanguage() == SystemLanguage::English ||
                   (LanguageManager::currentLanguage() != SystemLanguage::Portuguese &&
                    LanguageSettingsScriptable::DefaultLanguage() == SystemLanguage::English);
    auto* language = Engine::UiFactory::CreateText(
        canvasObject, "Language", english ? "English" : "Português", 30, Engine::Color::FromHex("#3C4A5E"));
    Place(language->sceneObject(), {0.5f, 1}, {0, -125}, {680, 50});

    SceneObject* controls = Engine::UiFactory::CreateRect(canvasObject, "Controls");
    auto* state = Engine::UiFactory::CreateText(canvasObject, "ConnectionState", "", 28,
                                                Engine::Color::FromHex("#3C4A5E"));
    Place(state->sceneObject(), {0.5f, 1}, {0, -680}, {600, 50});
    canvasObject->AddComponent<ConnectionStateLabel>()->label = state;
    // Last, so that it is drawn over everything else of the canvas.
    ModalManager* tutorial = BuildTutorial(canvasObject);

    auto* languageButton = ControlButton(controls, "SwitchLanguage", english ? "Português" : "English", -220);
    // The captured flag describes the screen as it was composed, so a press always picks the other
    // language. The setting must change before LoadScene, because the new labels read it as they
    // are built.
    languageButton->onClick.Add([english, buildIndex] {
        LanguageSettingsScriptable::SetTesteMode(true);
        LanguageSettingsScriptable::SetDefaultLanguage(english ? SystemLanguage::Portuguese
                                                               : SystemLanguage::English);
        // Labels take the language when they are enabled: reloading the screen applies it everywhere.
        if (auto* scenes = Engine::SceneManager::Current())
            scenes->LoadScene(buildIndex);
    });
    Engine::Ref<ModalManager> modal(tutorial);
    // Uses the title of the first tutorial page as its label. The text is read once here, so a
    // language change reaches it through the reload.
    auto* open = ControlButton(controls, "OpenTutorial", LanguageManager::GetStringId(10), -330);
    open->onClick.Add([modal] {
        if (ModalManager* m = modal.Get()) {
            // The wording is stored before ShowModal so that it is in place when the modal opens.
            // Looking it up on each press uses the language of that moment, and only pages flagged
            // for the custom button receive it.
            for (auto& list : m->painelsTypes)
                for (auto& page : list.modalPainels)
                    if (page && page->showCustomButton)
                        page->customButtonText = LanguageManager::GetStringId(gotItTextId);
            m->ShowModal();
        }
    });
    auto* slow = ControlButton(controls, "SlowRequest", "Requisição lenta", -440);
    Engine::Ref<Engine::Button> slowRef(slow);
    slow->onClick.Add([slowRef] {
        if (Engine::Button* b = slowRef.Get())
            b->StartRoutine(SlowRequest());
    });
    // The demo switch sits on its own canvas above the no-connection panel, so it stays usable under it.
    Engine::Canvas* demoBar = Engine::UiFactory::CreateCanvas(scene, "DemoBar");
    demoBar->sortingOrder = 32000;
    // The probe is shared and outlives this scene, so the label starts from its current state:
    // after going offline and reloading, the button still reads "Rede: desligada".
    auto& probe = Networking::StoreHostReachability::Shared();
    auto* network = Engine::UiFactory::CreateButton(
        demoBar->sceneObject(), "Network", probe.ForcedOffline() ? "Rede: desligada" : "Rede: ligada",
        Engine::Color::FromHex("#4A3B44"));
    Place(network->sceneObject(), {0.5f, 0}, {0, 30}, {420, 76});
    Engine::Ref<Engine::Button> networkRef(network);
    network->onClick.Add([networkRef] {
        auto& shared = Networking::StoreHostReachability::Shared();
        // The switch is flipped first and the label is then read back from the probe, so the text
        // follows the real state and not a copy kept by the button.
        shared.SetForcedOffline(!shared.ForcedOffline());
        if (Engine::Button* b = networkRef.Get())
            if (auto* label = b->sceneObject()->GetComponentInChildren<Engine::Text>(true))
                label->text = shared.ForcedOffline() ? "Rede: desligada" : "Rede: ligada";
    });
    auto* reload = ControlButton(controls, "Reload", "Recarregar", -550);
    reload->onClick.Add([buildIndex] {
        if (auto* scenes = Engine::SceneManager::Current())
            scenes->LoadScene(buildIndex);
    });

    // The watcher keeps its own object: it survives scene loads, and a later copy removes its object.
    scene.CreateObject("ConnectionWatcher")->AddComponent<Networking::CheckConnectionInternet>();
    auto* connection =
        scene.CreateObject("ConnectionModalManager")->AddComponent<Networking::ConnectionModalManager>();
    // The template fields here and on the status warning take the builder functions themselves, so
    // no panel is built at this point.
    connection->connectionModalCanvasTemplate = Networking::ConnectionModal::BuildTemplate;
    // The same index that the Reload button loads, so the connection manager is pointed back at
    // this screen and not at the first scene in the list.
    connection->realodSceneIndex = buildIndex;
    auto* status = scene.CreateObject("SystemStatus")->AddComponent<Networking::SystemStatusWarning>();
    status->ModalWarning = Networking::ModalWarningStatus::BuildTemplate;
    status->transformObject = canvasObject;
    status->spriteStatus = Networking::SystemStatusWarning::DefaultPictures();
}

} // namespace

// The lambda needs the index before AddScene can return it, so it is taken from the current count.
// With two scenes registered, at 0 and 1, the count is 2, which is where the new one is appended.
// Nothing may be registered between these two lines, or the reloads would open another scene.
int UiShellShowcase::Register(Engine::SceneManager& scenes) {
    int index = scenes.SceneCountInBuildSettings();
    return scenes.AddScene(sceneName, [index](Engine::Scene& scene) { Compose(scene, index); });
}

} // namespace Tovaro::UI
