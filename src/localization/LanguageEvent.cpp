/*
 * Picks one set of actions by the current language and invokes it. The typeStart value decides
 * which hook does so: onAwake runs once, onEnable runs again at every enable, and onScript leaves
 * it to direct calls of PlayEvent.
 */
#include "src/localization/LanguageEvent.h"

#include "src/localization/LanguageManager.h"

namespace Tovaro::Localization {

void LanguageEvent::Awake() {
    if (typeStart == TypeStart::onAwake)
        PlayEvent();
}

void LanguageEvent::OnEnable() {
    if (typeStart == TypeStart::onEnable)
        PlayEvent();
}

void LanguageEvent::PlayEvent() {
    SystemLanguage current = LanguageManager::currentLanguage();
    for (auto& entry : languageEvents) {
        if (entry.systemLanguage == current) {
            entry.onAwakeEvent.Invoke();
            // Leaving here keeps later entries for the same language, and the default actions,
            // from running too.
            return;
        }
    }
    onDefaultEvent.Invoke();
}

} // namespace Tovaro::Localization
