/*
 * Steps through five pages by hiding one text and picture pair and showing another. The current
 * page lives in PlayerPrefs under stepKey, not in a field, so both click handlers read it from
 * there and Move writes it back. Closing resets the pages, which is why ShowModal only has to show
 * the modal.
 */
#include "src/widgets/HowToPlay.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneObject.h"

namespace Tovaro {

namespace {

void Show(const Engine::Ref<Engine::SceneObject>& object, bool show) {
    if (auto* o = object.Get())
        o->SetActive(show);
}

} // namespace

// Sets only the stored page; what is visible stays as the scene has it.
void HowToPlay::Start() {
    Engine::PlayerPrefs::SetInt(stepKey, 1);
}

void HowToPlay::ShowModal() {
    Show(modal, true);
}

void HowToPlay::CloseModal() {
    ResetPages();
    Show(modal, false);
}

void HowToPlay::ResetPages() {
    ShowPage(1, true);
    for (int page = 2; page <= 5; ++page)
        ShowPage(page, false);
    Show(previousButton, false);
    Show(nextButton, true);
    Engine::PlayerPrefs::SetInt(stepKey, 1);
}

void HowToPlay::NextClick() {
    int page = Engine::PlayerPrefs::GetInt(stepKey, 1);
    if (page < 1 || page >= 5)
        return;
    Move(page, page + 1);
    // Leaving page 1 makes going back possible; leaving page 4 reaches page 5, the last.
    if (page == 1)
        Show(previousButton, true);
    if (page == 4)
        Show(nextButton, false);
}

void HowToPlay::PreviousClick() {
    int page = Engine::PlayerPrefs::GetInt(stepKey, 1);
    if (page <= 1 || page > 5)
        return;
    Move(page, page - 1);
    if (page == 2)
        Show(previousButton, false);
    if (page == 5)
        Show(nextButton, true);
}

void HowToPlay::Move(int from, int to) {
    ShowPage(from, false);
    ShowPage(to, true);
    Engine::PlayerPrefs::SetInt(stepKey, to);
}

void HowToPlay::ShowPage(int page, bool show) {
    const Engine::Ref<Engine::SceneObject>* texts[] = {&textStep1, &textStep2, &textStep3, &textStep4,
                                                       &textStep5};
    const Engine::Ref<Engine::SceneObject>* images[] = {&imageStep1, &imageStep2, &imageStep3, &imageStep4,
                                                        &imageStep5};
    // Keeps page - 1 within the five entries, 0 to 4.
    if (page < 1 || page > 5)
        return;
    Show(*texts[page - 1], show);
    Show(*images[page - 1], show);
}

} // namespace Tovaro
