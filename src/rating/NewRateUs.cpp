/*
 * Asks a rating question through a single instance that lives across scene loads, and records that
 * the player has answered. Build creates the component with its card inactive; ShowQuestionRate
 * swaps the card in for the settings button, and Close swaps them back. Yes and no both go through
 * Answered, which opens an address and stores the Rated flag, whereas the X button runs Close
 * alone and stores nothing.
 */
#include "src/rating/NewRateUs.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "kit/InitScript.h"
#include "src/localization/LanguageManager.h"
#include "src/play/PlayPrefKeys.h"
#include "src/ui/ModalCard.h"
#include "src/ui/PanelLabel.h"

namespace Tovaro::Rating {

namespace {

constexpr int canvasSortingOrder = 15;

// An unset reference, such as a scene without a settings button, is skipped.
void SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (Engine::SceneObject* o = object.Get())
        o->SetActive(shown);
}

} // namespace

void NewRateUs::Awake() {
    if (NewRateUs* other = Instance.Get(); other && other != this) {
        // The question of this scene's map hides this scene's settings button.
        other->settings = settings;
        Engine::Destroy(sceneObject());
        // Returning here keeps Instance on the first panel and leaves the doomed root out of
        // DontDestroyOnLoad.
        return;
    }
    Instance = this;
    Engine::DontDestroyOnLoad(sceneObject());
}

// A duplicate being destroyed must not clear the reference to the surviving instance.
void NewRateUs::OnDestroy() {
    if (Instance.Get() == this)
        Instance = nullptr;
}

void NewRateUs::ShowQuestionRate() {
    SetShown(modal, true);
    SetShown(settings, false);
}

void NewRateUs::Close() {
    SetShown(modal, false);
    SetShown(settings, true);
}

void NewRateUs::OnYesClick() {
    Close();
    // Without a kit the address is empty, which Answered logs instead of opening.
    const auto* kit = Kit::View::InitScript::Instance;
    Answered(kit ? kit->RateURL : std::string());
}

void NewRateUs::OnNoClick() {
    Answered(surveyUrl);
    Close();
}

void NewRateUs::Answered(const std::string& url) {
    if (url.empty())
        Engine::Log::Warning("NewRateUs: no address to open");
    else
        Engine::Device::Current().OpenURL(url);
    // Reached for an empty address too, so the answer counts even when nothing was opened.
    Engine::PlayerPrefs::SetInt(PlayPrefKeys::Rated, 1);
    Engine::PlayerPrefs::Save();
}

NewRateUs* NewRateUs::Build(Engine::SceneObject* root, std::string surveyUrl) {
    using Localization::LanguageManager;
    auto* question = root->AddComponent<NewRateUs>();
    question->surveyUrl = std::move(surveyUrl);
    const Networking::ModalCard made = Networking::BuildModalCard(
        root, "Question", canvasSortingOrder, 0.6f, {600, 440}, Engine::Color::FromHex("#FFF6FB"));
    if (!made.root)
        return question;
    Networking::AddPanelLabel(made.card, "Question", {0, 70}, {480, 110}, 38,
                              Engine::Color::FromHex("#7A1F45"), true)
        ->text = LanguageManager::GetStringId(questionTextId);
    // Each handler holds a Ref and resolves it at click time, so a click does nothing once the
    // component is gone.
    auto bind = [question](Engine::Button* button, void (NewRateUs::*answer)()) {
        button->onClick.Add([panel = Engine::Ref<NewRateUs>(question), answer] {
            if (NewRateUs* p = panel.Get())
                (p->*answer)();
        });
    };
    Engine::Button* yes = Engine::UiFactory::CreateButton(
        made.card, "Yes", LanguageManager::GetStringId(yesTextId), Engine::Color::FromHex("#3DBE6B"));
    yes->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {-130, -90}, {220, 90});
    bind(yes, &NewRateUs::OnYesClick);
    Engine::Button* no = Engine::UiFactory::CreateButton(
        made.card, "No", LanguageManager::GetStringId(noTextId), Engine::Color::FromHex("#E2457A"));
    // Yes and no sit 260 units apart, from x -130 to 130; at 220 wide each, 40 units stay between
    // them.
    no->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {130, -90}, {220, 90});
    bind(no, &NewRateUs::OnNoClick);
    Engine::Button* close =
        Engine::UiFactory::CreateButton(made.card, "Close", "X", Engine::Color::FromHex("#9B8A94"));
    close->sceneObject()->GetComponent<Engine::RectTransform>()->Place({1, 1}, {-40, -40}, {60, 60});
    bind(close, &NewRateUs::Close);
    // ShowQuestionRate and Close switch this root, which stays hidden until the first
    // ShowQuestionRate call.
    question->modal = made.root;
    made.root->SetActive(false);
    return question;
}

} // namespace Tovaro::Rating
