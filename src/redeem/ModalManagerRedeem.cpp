#include "src/redeem/ModalManagerRedeem.h"

#include "engine/scene/SceneObject.h"
#include "src/localization/LanguageManager.h"

namespace Tovaro::Redeem {

namespace {

void Show(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (Engine::SceneObject* o = object.Get())
        o->SetActive(shown);
}

} // namespace

void ModalManagerRedeem::Back() {
    Show(currentModal, false);
    Show(previuousModal, true);
}

void ModalManagerRedeem::LangVerify() {
    if (Localization::LanguageManager::currentLanguage() == Localization::SystemLanguage::Portuguese) {
        Back();
        return;
    }
    Show(currentModal, false);
    Show(previuousModalEng, true);
}

} // namespace Tovaro::Redeem
