/*
 * Rebuilds the destination text on every update from the caption, a space and the source's current
 * text, once both labels exist.
 */
#include "src/localization/LifeTimerDouble.h"

#include "engine/ui/Text.h"
#include "src/localization/LanguageManager.h"

namespace Tovaro::Localization {

void LifeTimerDouble::Update() {
    Engine::Text* source = textSource.Get();
    Engine::Text* dest = textDest.Get();
    if (!source || !dest)
        return;
    dest->text = LanguageManager::GetStringId(idText) + " " + source->text;
}

} // namespace Tovaro::Localization
