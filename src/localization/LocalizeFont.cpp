/*
 * Stores the object's label in Awake and applies the current language's font to it each time
 * OnEnable runs.
 */
#include "src/localization/LocalizeFont.h"

namespace Tovaro::Localization {

void LocalizeFont::Awake() {
    auto label = LocalizedLabel::Find(sceneObject());
    typeText = label.typeText;
    text = label.text;
    textMeshPro = label.textMeshPro;
}

void LocalizeFont::OnEnable() {
    LocalizedLabel{typeText, text, textMeshPro}.ApplyFont(fontId);
}

} // namespace Tovaro::Localization
