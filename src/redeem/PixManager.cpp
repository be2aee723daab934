#include "src/redeem/PixManager.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "src/core/PrefsExtensions.h"
#include "src/redeem/RedeemPrefKeys.h"

namespace Tovaro::Pix {

void PixManager::Awake() {
    instance = this;
}

void PixManager::OnDestroy() {
    if (instance == this)
        instance = nullptr;
}

void PixManager::OnEnable() {
    try {
        if (auto stored = PrefsExtensions::GetObject<UserPix>(PrefKeys::DataPix, pix))
            pix = *stored;
    } catch (const PrefsFormatError&) {
        // An unreadable record offers what the panel had; the form checks every value again.
        Engine::Log::Error("PixManager: the saved Pix data cannot be read");
    }
    auto put = [](const Engine::Ref<Engine::Text>& label, const std::string& value) {
        if (Engine::Text* t = label.Get())
            t->text = value;
    };
    put(fullname, pix.fullname);
    put(email, pix.email);
    put(key_pix, pix.key);
    put(cep, pix.cep);
    put(state, pix.state);
    put(phone, pix.phone);
}

void PixManager::OpenModal() {
    if (Engine::SceneObject* o = pixDataModal.Get())
        o->SetActive(true);
}

void PixManager::YesBtn() {
    openFormWithData.Invoke();
}

void PixManager::NoBtn() {
    openNormalForm.Invoke();
}

} // namespace Tovaro::Pix
