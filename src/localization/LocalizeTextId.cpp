/*
 * Picks the object's label in Awake and rewrites its text and font on every OnEnable, so disabling
 * and enabling the object brings in a changed language. Without a label, no text is looked up.
 */
#include "src/localization/LocalizeTextId.h"

#include "engine/ui/Text.h"
#include "src/localization/LanguageManager.h"

namespace Tovaro::Localization {

void LocalizeTextId::Awake() {
    auto label = LocalizedLabel::Find(sceneObject());
    typeText = label.typeText;
    text = label.text;
    textMeshPro = label.textMeshPro;
}

void LocalizeTextId::OnEnable() {
    LocalizedLabel label{typeText, text, textMeshPro};
    if (Engine::Text* chosen = label.Chosen())
        chosen->text = LanguageManager::GetStringId(idText, LanguageManager::currentLanguage());
    label.ApplyFont(fontId);
}

} // namespace Tovaro::Localization
