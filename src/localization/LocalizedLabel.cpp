/*
 * Sorts an object's text components into plain and rich-text ones, records which kind counts, and
 * lets callers write to that one. Font changes go through the current language's font list.
 */
#include "src/localization/LocalizedLabel.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "src/localization/LanguageManager.h"

namespace Tovaro::Localization {

LocalizedLabel LocalizedLabel::Find(Engine::SceneObject* object) {
    LocalizedLabel label;
    if (!object)
        return label;
    // Keeps the first label of each kind; further ones are ignored.
    for (Engine::Text* text : object->GetComponents<Engine::Text>()) {
        if (text->richText && !label.textMeshPro)
            label.textMeshPro = text;
        if (!text->richText && !label.text)
            label.text = text;
    }
    if (label.textMeshPro)
        label.typeText = TypeText::TMP;
    // Tested after the rich-text label so that it overwrites TMP when both exist; swapping the two
    // checks would reverse the preference.
    if (label.text)
        label.typeText = TypeText::UiText;
    return label;
}

Engine::Text* LocalizedLabel::Chosen() const {
    switch (typeText) {
    case TypeText::UiText:
        return text.Get();
    case TypeText::TMP:
        return textMeshPro.Get();
    case TypeText::None:
        break;
    }
    return nullptr;
}

void LocalizedLabel::ApplyFont(int fontId) const {
    if (typeText != TypeText::TMP)
        return;
    Engine::Text* label = textMeshPro.Get();
    if (!label)
        return;
    auto language = LanguageManager::GetLanguage();
    if (!language) {
        Engine::Log::Error("Font not changed: " + language.ErrorText());
        return;
    }
    auto fonts = language->GetFontAssets();
    // An id outside the list leaves the font as it was, without logging.
    if (fontId >= 0 && static_cast<size_t>(fontId) < fonts.size())
        label->font = fonts[static_cast<size_t>(fontId)];
}

} // namespace Tovaro::Localization
