/*
 * Drives a modal window whose pages form one linked chain. On the first enable the page lists are
 * flattened into that chain, and from then on each page change goes through SetPainel, which keeps
 * the index, the visible page, the saved position and the buttons in step. Separately,
 * OnServerCall downloads page lists and writes them into painelsTypes. Server pages reach the
 * chain only if they are in their list before it is built.
 */
#include "src/ui/ModalManager.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/localization/LanguageManager.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/wallet/ZarleData.h"

#include <algorithm>
#include <charconv>

namespace Tovaro::UI {

namespace {

// CompleteAppearOnce stores this value and ShowModal compares against it; a key that was never
// written reads as 0, so the window still appears.
constexpr int appearOnceComplete = 2;

void SetShown(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (Engine::Button* b = button.Get())
        b->sceneObject()->SetActive(shown);
}

// Gives a number only when the whole trimmed text is one: " 42 " gives 42, while "42 days", an
// empty text or a value too large for int gives nothing.
std::optional<int> WholeNumber(const std::string& text) {
    // Surrounding blanks and a sign are accepted, as the usual integer parse of the server's texts does.
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return std::nullopt;
    // One past the last non-blank character, as from_chars expects: for " 42 " begin is 1 and end
    // is 3.
    size_t end = text.find_last_not_of(" \t\r\n") + 1;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    // from_chars reads a minus sign itself but rejects a plus, so the plus is stepped over first.
    if (*first == '+')
        ++first;
    int value = 0;
    auto [stop, error] = std::from_chars(first, last, value);
    // The error covers overflow and texts without digits; the stop check catches trailing
    // characters, as in "12a", where parsing succeeds but ends early.
    if (error != std::errc() || stop != last)
        return std::nullopt;
    return value;
}

} // namespace

void ModalManager::Awake() {
    auto wire = [this](const Engine::Ref<Engine::Button>& button, void (ModalManager::*action)()) {
        if (Engine::Button* b = button.Get()) {
            // The handler holds a weak reference, so a click that arrives after this manager is
            // gone does nothing.
            Engine::Ref<ModalManager> self(this);
            auto token = b->onClick.Add([self, action] {
                if (ModalManager* manager = self.Get())
                    (manager->*action)();
            });
            // The token is the only way to take the handler off again, so it is kept with its
            // button for OnDestroy.
            wired.emplace_back(button, token);
        }
    };
    wire(nextButton, &ModalManager::NextPainel);
    wire(previousButton, &ModalManager::PreviousPainel);
    wire(closeButton, &ModalManager::CloseModal);
    // One handler for the custom button: it runs the action of whichever page is shown when clicked.
    wire(customButton, &ModalManager::RunCustomEvent);
}

// The buttons may live on without the manager or be gone already, so each is looked up before its
// handler is removed.
void ModalManager::OnDestroy() {
    for (auto& [button, token] : wired)
        if (Engine::Button* b = button.Get())
            b->onClick.Remove(token);
    wired.clear();
}

// Opens the start page of an OnAwake modal; an OnScript modal is left for other code to call
// SetPainel. The chain is built only while it is empty, so pages added to the lists afterwards do
// not join it.
void ModalManager::OnEnable() {
    if (typeModal != TypeModal::OnAwake)
        return;
    currentPainelIndex = saveModalValues ? Engine::PlayerPrefs::GetInt(keyPrefsModalValues) : 0;
    if (painels.empty())
        BuildChain();
    SetPainel(currentPainelIndex);
}

// Joins the pages of all lists, in list order, into one doubly linked chain. A page's position in
// painels is also its index and the number in its object's name. Only Country lists are filtered,
// by the player's country.
void ModalManager::BuildChain() {
    auto country = Data::ZarleData::CountryCode();
    ModalPainel* last = nullptr;
    for (auto& list : painelsTypes) {
        if (list.typePainelList == TypePainelList::Country && list.country != country)
            continue;
        for (auto& ref : list.modalPainels) {
            ModalPainel* page = ref.Get();
            if (!page)
                continue;
            bool listed =
                std::any_of(painels.begin(), painels.end(), [&](const auto& p) { return p.Get() == page; });
            // A page listed twice keeps its first place. Linking it again would overwrite its
            // previous link and could turn the chain into a loop.
            if (listed)
                continue;
            page->previousPainel = last;
            if (last)
                last->nextPainel = page;
            page->sceneObject()->name = "Painel_" + std::to_string(painels.size());
            painels.emplace_back(page);
            last = page;
        }
    }
}

// The last test also refuses an entry whose page has been destroyed, since its reference is then
// empty.
void ModalManager::SetPainel(int index) {
    if (index < 0 || index >= static_cast<int>(painels.size()) || !painels[static_cast<size_t>(index)]) {
        Engine::Log::Error("Painel does't exist!!!");
        return;
    }
    SetPainel(painels[static_cast<size_t>(index)].Get());
}

void ModalManager::SetPainel(ModalPainel* painel) {
    // A null painel must never match: an entry of a destroyed page also yields null and would
    // otherwise compare equal.
    auto found = std::find_if(painels.begin(), painels.end(),
                              [&](const auto& p) { return painel && p.Get() == painel; });
    if (found == painels.end()) {
        Engine::Log::Error("Painel does't exist!!!");
        return;
    }
    currentPainelIndex = static_cast<int>(found - painels.begin());
    // Every page is closed, the target included, so that showing it below is a fresh activation
    // and its OnEnable writes its content again.
    for (auto& page : painels)
        if (ModalPainel* p = page.Get())
            p->ClosePainel();
    // The loop above reaches only pages in the chain; this also closes a current page that is not
    // part of it.
    if (ModalPainel* current = currentModalPainel.Get())
        current->ClosePainel();
    currentModalPainel = painel;
    painel->ShowPainel();
    if (saveModalValues)
        Engine::PlayerPrefs::SetInt(keyPrefsModalValues, currentPainelIndex);
    // Buttons follow the links, so the first page of a chain hides "previous".
    SetShown(nextButton, static_cast<bool>(painel->nextPainel));
    SetShown(previousButton, static_cast<bool>(painel->previousPainel));
    SetShown(customButton, painel->showCustomButton);
    if (painel->showCustomButton)
        if (Engine::Text* label = customButtonText.Get())
            label->text = painel->customButtonText;
}

void ModalManager::RunCustomEvent() {
    if (ModalPainel* current = currentModalPainel.Get())
        current->onCustomEvent.Invoke();
}

void ModalManager::NextPainel() {
    ModalPainel* current = currentModalPainel.Get();
    if (!current)
        return;
    if (ModalPainel* next = current->nextPainel.Get())
        SetPainel(next);
}

// Steps by position instead of by link: from index 0 it asks for -1, which SetPainel logs and
// ignores.
void ModalManager::PreviousPainel() {
    SetPainel(currentPainelIndex - 1);
}

// Activating the object leads on to OnEnable. Once the one-time modal is marked complete, the
// follow-up event fires at once in place of the window.
void ModalManager::ShowModal() {
    if (!appearOnce || Engine::PlayerPrefs::GetInt(keyPrefsAppearOnce, 0) != appearOnceComplete)
        sceneObject()->SetActive(true);
    else
        eventAfterAppearOnce.Invoke();
}

void ModalManager::CompleteAppearOnce() {
    Engine::PlayerPrefs::SetInt(keyPrefsAppearOnce, appearOnceComplete);
}

void ModalManager::CloseModal() {
    sceneObject()->SetActive(false);
}

// Makes a page from the template but puts it in no list or chain; that is left to the caller.
ModalPainel* ModalManager::AddPainel() {
    Engine::SceneObject* made =
        ObjectTemplates::Instantiate(painelTemplate, painelParent.Get(), "painelTemplate");
    if (!made)
        return nullptr;
    // Inactive children are searched too, because a template may be built with its page switched
    // off.
    auto* painel = made->GetComponentInChildren<ModalPainel>(true);
    if (!painel) {
        Engine::Log::Error("The panel template of a modal has no ModalPainel");
        Engine::Destroy(made);
        return nullptr;
    }
    // Pages made here share the window's one header, and each writes its own title there when
    // enabled.
    painel->titleText = headerText;
    return painel;
}

std::string ModalManager::DescriptionText(const std::string& description) {
    if (auto id = WholeNumber(description))
        return Localization::LanguageManager::GetStringId(*id);
    return description;
}

// An element's ordering is its 1-based place in the list, so an existing page there is
// overwritten, and of two elements with the same ordering the later wins.
std::vector<std::pair<Engine::Ref<ModalPainel>, std::string>>
ModalManager::ApplyServerPages(PainelsType& list, const ModalNetworkData& reply) {
    std::vector<std::pair<Engine::Ref<ModalPainel>, std::string>> pictures;
    for (const auto& element : reply.data) {
        if (element.ordering < 1 || element.ordering > maxServerPages) {
            Engine::Log::Warning("Server page with ordering " + std::to_string(element.ordering) +
                                 " skipped: pages are numbered 1 to " + std::to_string(maxServerPages));
            continue;
        }
        bool made = true;
        // Fills the list up to the wanted place: with one page present and ordering 3, two are
        // added and index 2 is used. If the template fails midway, the pages already added stay
        // and only this element is skipped.
        while (static_cast<int>(list.modalPainels.size()) < element.ordering) {
            ModalPainel* added = AddPainel();
            if (!added) {
                made = false;
                break;
            }
            list.modalPainels.emplace_back(added);
        }
        if (!made)
            continue;
        ModalPainel* page = list.modalPainels[static_cast<size_t>(element.ordering - 1)].Get();
        if (!page) {
            Engine::Log::Warning("Server page " + std::to_string(element.ordering) +
                                 " skipped: its panel is gone");
            continue;
        }
        // Without this a new page would stay Simple, and its OnEnable would ignore the title, text
        // and picture.
        page->typePainel = TypePainel::Custom;
        page->title = element.title;
        page->description = DescriptionText(element.description);
        if (!element.img_path.empty())
            pictures.emplace_back(page, element.img_path);
    }
    return pictures;
}

Engine::Routine ModalManager::OnServerCall() {
    // The routine runs on the scene-start runner, not on this component: every wait may outlive it.
    Engine::Ref<ModalManager> self(this);
    for (size_t i = 0; self && i < self->painelsTypes.size(); ++i) {
        if (self->painelsTypes[i].typePainelList != TypePainelList::NetworkDynamic)
            continue;
        std::optional<ModalNetworkData> reply;
        // Copied into the routine, so the request does not depend on the component while it is
        // suspended.
        std::string url = self->painelsTypes[i].urlRequest;
        co_await Networking::NetworkRequestCoroutines::ClassRequestURL<ModalNetworkData>(
            url, [&reply](std::optional<ModalNetworkData> received) { reply = std::move(received); });
        if (!self)
            co_return;
        // A failed list is logged and passed over, so the lists after it are still requested.
        if (!reply || !reply->success) {
            Engine::Log::Error("There was some err on requisition!");
            continue;
        }
        auto pictures = self->ApplyServerPages(self->painelsTypes[i], *reply);
        // From here only the page references are used, so each picture needs just its own page to
        // be alive. A failed download stores a null sprite.
        for (auto& [page, pictureUrl] : pictures) {
            std::shared_ptr<Engine::Sprite> picture;
            co_await Networking::NetworkRequestCoroutines::SpriteRequestURL(
                pictureUrl, [&picture](std::optional<std::shared_ptr<Engine::Sprite>> received) {
                    if (received)
                        picture = std::move(*received);
                });
            if (ModalPainel* target = page.Get())
                target->spriteImage = std::move(picture);
        }
    }
}

} // namespace Tovaro::UI
