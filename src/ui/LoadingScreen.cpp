/*
 * Shows the loading object with one of two messages and flips a stored flag on each call.
 */
#include "src/ui/LoadingScreen.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneObject.h"

namespace Tovaro::UI {

namespace {

void SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (Engine::SceneObject* o = object.Get())
        o->SetActive(shown);
}

} // namespace

void LoadingScreen::ShowMessage() {
    SetShown(loading, true);
    // A stored 0 shows messageOne and writes 1; the next call then shows messageTwo and writes 0.
    bool second = Engine::PlayerPrefs::GetInt(showZarleMessageKey) != 0;
    SetShown(messageTwo, second);
    SetShown(messageOne, !second);
    Engine::PlayerPrefs::SetInt(showZarleMessageKey, second ? 0 : 1);
}

} // namespace Tovaro::UI
