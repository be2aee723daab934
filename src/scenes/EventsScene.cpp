// Each tournament modal is a canvas of its own holding a ModalManager over one card: a title, the pages in
// one place (one shows at a time), the buttons below and a close cross. The challenge panel is a popup of
// the map in the same look.
#include "src/scenes/EventsScene.h"

#include "engine/log/Log.h"
#include "engine/render/Procedural.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "src/events/CheckEventDay.h"
#include "src/events/DailyChallenge.h"
#include "src/events/EventArt.h"
#include "src/events/EventTexts.h"
#include "src/events/TournamentManager.h"
#include "src/map/DailyRewardOnMap.h"
#include "src/map/MapOverlay.h"
#include "src/ui/ModalManager.h"
#include "src/ui/ModalPainel.h"
#include "src/widgets/PanelLayout.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tovaro {

namespace {

using Engine::Ref;
using Engine::SceneObject;
using Localization::Text;
namespace T = Localization::EventTexts;

const Engine::Color kTournamentColor{0.55f, 0.35f, 0.85f, 1};
const Engine::Color kAcceptColor{0.98f, 0.42f, 0.62f, 1};
const Engine::Color kDeclineColor{0.6f, 0.62f, 0.7f, 1};
const Engine::Color kPageColor{0.25f, 0.12f, 0.30f, 1};

// One page of a modal. The slot is the address of a field in the manager and is written while the
// modal is built, so the manager can later pick a page by its own name for it, without searching.
struct PageLayout {
    const char* name;
    Localization::LookText text;
    Ref<UI::ModalPainel>* slot; // where the manager keeps it, or null
};

// The modal's root is inactive until ShowModal; its pages share one block of the card.
UI::ModalManager* BuildTournamentModal(Engine::Scene& scene, const char* name, int sortingOrder,
                                       Localization::LookText titleText, const std::vector<PageLayout>& pages,
                                       const std::function<void(Widgets::PanelLayout&)>& buttons) {
    auto* canvas = Engine::UiFactory::CreateCanvas(scene, name);
    canvas->sortingOrder = sortingOrder;
    SceneObject* root = canvas->sceneObject();
    // Switched off before the ModalManager is added, so callers can still set fields such as
    // appearOnce on the returned modal before it is first active.
    root->SetActive(false);
    Widgets::PanelLayout layout = Widgets::PanelLayout::Modal(root);
    layout.Title(Text(titleText), 44);
    SceneObject* block = layout.Block("Pages", 200);
    auto* modal = root->AddComponent<UI::ModalManager>();
    // All the pages go into a single group, in the order of the list passed in.
    UI::ModalManager::PainelsType list;
    for (const PageLayout& entry : pages) {
        auto* text =
            Engine::UiFactory::CreateText(layout.Card(), entry.name, Text(entry.text), 34, kPageColor);
        // Each page gets the same place: 200 high, centred at 100, it fills the block exactly. Two
        // pages shown at once would print over each other, so they all start hidden.
        layout.PlaceInBlock(block, text->sceneObject(), {0, 100}, {520, 200});
        text->sceneObject()->SetActive(false);
        auto* page = text->sceneObject()->AddComponent<UI::ModalPainel>();
        list.modalPainels.emplace_back(page);
        // The invitation passes null here, as it has one page and the manager needs no separate
        // handle on it.
        if (entry.slot)
            *entry.slot = page;
    }
    modal->painelsTypes.push_back(std::move(list));
    // An empty function is allowed: the result and status modals pass nullptr and have the close
    // cross as their only button.
    if (buttons)
        buttons(layout);
    // The manager wires its close button itself.
    auto* close = layout.Close("Close", [] {});
    modal->closeButton = close;
    // Called once the title, pages, buttons and cross are all on the card; add new rows before
    // this point.
    layout.Finish();
    return modal;
}

// Creates the manager, its three modals and the star button on the map. The star shows the
// invitation, whose buttons ask the manager to subscribe or to show the group, and the manager
// answers through the result or the status modal.
void BuildTournament(Engine::Scene& scene, SceneObject* overlay) {
    SceneObject* holder = scene.CreateObject("TournamentManager");
    auto* manager = holder->AddComponent<Events::TournamentManager>();
    Ref<Events::TournamentManager> ref(manager);
    // Each handler holds a Ref instead of the raw pointer, so a click after the manager is gone is
    // ignored.
    auto subscribe = [ref] {
        if (auto* m = ref.Get())
            m->TournamentSubscriptionButtonEvent();
    };
    auto status = [ref] {
        if (auto* m = ref.Get())
            m->TournamenteStatusButtonEvent();
    };

    // The invitation gives way to the panel its buttons open.
    auto invitationRef = std::make_shared<Ref<UI::ModalManager>>();
    // The button callback runs inside BuildTournamentModal, before that call has returned the
    // invitation. The handlers therefore share a holder that is still empty when they are made and
    // is filled right after; by the time of a click it points to the modal. Capturing the pointer
    // directly would capture it before it has a value.
    auto closeInvitation = [invitationRef] {
        if (auto* m = invitationRef->Get())
            m->CloseModal();
    };
    UI::ModalManager* invitation = BuildTournamentModal(
        scene, "TournamentInvitation", 14, T::Tournament, {{"Invitation", T::TournamentInvitation, nullptr}},
        [&](Widgets::PanelLayout& layout) {
            auto [signUp, group] = layout.ButtonPair("SignUp", Text(T::SignUp), kAcceptColor, "MyGroup",
                                                     Text(T::MyGroup), kTournamentColor);
            // Closing is added ahead of the action on both buttons, so the invitation is gone
            // before the next panel opens.
            signUp->onClick.Add(closeInvitation);
            signUp->onClick.Add(subscribe);
            group->onClick.Add(closeInvitation);
            group->onClick.Add(status);
        });
    *invitationRef = invitation;
    // The star on the map just calls ShowModal, so whether a player gets the invitation or the
    // group is settled by these settings, not by the button.
    invitation->appearOnce = true;
    invitation->keyPrefsAppearOnce = "TournamentInvitation";
    // Once subscribed, the map's button shows the group instead of the invitation.
    invitation->eventAfterAppearOnce.Add(status);

    // The manager keeps all three modals. Result and status use sorting order 15 against 14 for
    // the invitation, so they come out on top if they overlap.
    manager->modalSubscription = invitation;
    // One page for each outcome of signing up: accepted, accepted with the group now full, or
    // failed. Building the modal also fills the three page fields of the manager.
    manager->modalResultSubscription =
        BuildTournamentModal(scene, "TournamentResult", 15, T::TournamentSignUp,
                             {{"Success", T::Subscribed, &manager->successPainel},
                              {"FinishedGroup", T::SubscribedGroupFull, &manager->finishedGroupPainel},
                              {"Failed", T::SubscriptionFailed, &manager->failedPainel}},
                             nullptr);
    // One page for each answer about the group: complete, incomplete, not subscribed, or the
    // request failed.
    manager->modalStatusSubscription =
        BuildTournamentModal(scene, "TournamentStatus", 15, T::MyGroup,
                             {{"CompleteGroup", T::GroupComplete, &manager->completeGroupPainel},
                              {"IncompleteGroup", T::GroupIncomplete, &manager->incompleteGroupPainel},
                              {"NotSubscribed", T::NotSubscribed, &manager->notSubcribedPainel},
                              {"ErrorRequest", T::GroupRequestFailed, &manager->errorResquest}},
                             nullptr);

    // A gold star, no word, in the top bar's free corner right of the title, as the settings button has the
    // left one: the map's path runs under everything below the bar.
    auto* open = Engine::UiFactory::CreateButton(overlay, "Tournament", "", kTournamentColor);
    open->sceneObject()->GetComponent<Engine::RectTransform>()->Place({1, 1}, {-36, -30}, {84, 62});
    // The button is made with an empty text, and its label is switched off so that the star has
    // the button to itself.
    if (SceneObject* label = open->sceneObject()->Find("Label"))
        label->SetActive(false);
    SceneObject* star = Engine::UiFactory::CreateRect(open->sceneObject(), "Star");
    star->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {48, 48});
    auto* starImage = star->AddComponent<Engine::Image>();
    starImage->sprite = Engine::Procedural::Star(96);
    starImage->color = Engine::Color{1, 0.82f, 0.3f, 1};
    // The star takes no taps itself, so they reach the button underneath.
    starImage->raycastTarget = false;
    open->onClick.Add([invitationRef] {
        if (auto* m = invitationRef->Get())
            m->ShowModal();
    });
}

// Builds the panel with empty texts and hands them to the DailyChallenge component, which fills
// them in and shows the panel.
void BuildDailyChallenge(Engine::Scene& scene) {
    auto* canvas = Engine::UiFactory::CreateCanvas(scene, "DailyChallenge");
    // Over the map and the daily reward, under the menus of a level.
    canvas->sortingOrder = 10;
    SceneObject* root = canvas->sceneObject();
    Widgets::PanelLayout layout = Widgets::PanelLayout::Popup(root, "Panel");
    SceneObject* panel = layout.Card();
    layout.Hide();
    // Rows are added from top to bottom, so the fixed heading comes before the title of the day's
    // challenge.
    layout.Body("Heading", Text(T::DailyChallenge), 30, 44);
    Engine::Text* title = layout.Title("", 44);
    Engine::Text* description = layout.Body("Description", "", 30, 150);
    Engine::Text* points = layout.Body("Points", "", 44, 64);
    points->bold = true;
    auto [want, dontWant] = layout.ButtonPair("IWantNow", Text(T::IWantNow), kAcceptColor, "IDontWant",
                                              Text(T::IDontWant), kDeclineColor);
    layout.Finish();

    // This object hangs under the canvas root and not under the panel: the panel is hidden at the
    // start, and a component on it would be inactive with it and could not open it.
    auto* challenge =
        scene.CreateObject("DailyChallengeRequest", root)->AddComponent<Events::DailyChallenge>();
    challenge->challengeModal = panel;
    challenge->title = title;
    challenge->description = description;
    challenge->points = points;
    Ref<Events::DailyChallenge> ref(challenge);
    want->onClick.Add([ref] {
        if (auto* c = ref.Get())
            c->IWantNow();
    });
    dontWant->onClick.Add([ref] {
        if (auto* c = ref.Get())
            c->IDontWant();
    });
}

// Three pictures of the event-themed table on the map's background, under the path, in the margins its
// winding leaves free.
void BuildEventArt(Engine::Scene& scene) {
    // Without the background just the pictures and the colour change are lost; the tournament and
    // the challenge are still built.
    SceneObject* background = scene.FindByPath("LevelsMap/Canvas/Background");
    if (!background) {
        Engine::Log::Error("ComposeEvents: no map background at LevelsMap/Canvas/Background");
        return;
    }
    auto* art = background->AddComponent<Events::EventArt>();
    art->background = background->GetComponent<Engine::Image>();
    // The background colour for each type of event; Classic and Halloween are the two listed.
    art->backgroundColors = {{Localization::TypeEvent::Classic, {0.55f, 0.82f, 0.98f, 1}},
                             {Localization::TypeEvent::Halloween, {0.20f, 0.12f, 0.32f, 1}}};
    struct Spot {
        Engine::Vector2 anchor, position;
        float size;
    };
    // Anchor, offset and size of each picture: one at the left edge, one at the right edge, and
    // one 340 below the top right corner, which keeps it clear of the top bar.
    const Spot spots[] = {{{0, 0.62f}, {8, 0}, 100}, {{1, 0.40f}, {-8, 0}, 100}, {{1, 1}, {-8, -340}, 100}};
    for (int id = 0; id < 3; ++id) {
        SceneObject* o = Engine::UiFactory::CreateRect(background, "EventPicture" + std::to_string(id + 1));
        auto* rt = o->GetComponent<Engine::RectTransform>();
        rt->Place(spots[id].anchor, spots[id].position, {spots[id].size, spots[id].size});
        // With the pivot equal to the anchor, the offset is measured from the picture's own edge.
        // At the right side (anchor 1, offset -8, size 100) the picture covers the strip from 108
        // to 8 inside the edge.
        rt->pivot = spots[id].anchor;
        auto* image = o->AddComponent<Engine::Image>();
        image->raycastTarget = false;
        image->preserveAspect = true;
        // The index stored with the image starts at 0, while the object names start at 1:
        // "EventPicture1" has index 0.
        art->pictures.emplace_back(image, id);
    }
}

} // namespace

void ComposeEvents(Engine::Scene& scene) {
    scene.CreateObject("CheckEventDay")->AddComponent<Events::CheckEventDay>();
    BuildEventArt(scene);

    auto* buttons = Engine::UiFactory::CreateCanvas(scene, "Events");
    // Above the points balance (5) and below the daily reward (8), so an open popup covers the
    // star button.
    buttons->sortingOrder = 6;
    SceneObject* overlay = buttons->sceneObject();
    // The overlay is tied to the map's canvas when there is one; otherwise the button is still
    // made, without that link.
    if (SceneObject* map = scene.FindByPath("LevelsMap/Canvas"))
        overlay->AddComponent<MapOverlay>()->map = map;
    BuildTournament(scene, overlay);
    BuildDailyChallenge(scene);
}

} // namespace Tovaro
