/*
 * Chooses between literal and lookup on every call and caches nothing, so a localized result
 * follows the current language.
 */
#include "src/localization/TextId.h"

#include "src/localization/LanguageManager.h"

namespace Tovaro::Localization {

std::string TextId::GetString() const {
    if (!localizeId)
        return notLocalizeValue;
    return LanguageManager::GetStringId(id);
}

} // namespace Tovaro::Localization
