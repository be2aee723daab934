#include "src/localization/LocalizedText.h"

#include "src/localization/LanguageManager.h"

namespace Tovaro::Localization {

std::string TextOr(int id, std::string_view fallback) {
    auto language = LanguageManager::GetLanguage();
    if (language && language->texts && id >= 0 && static_cast<std::size_t>(id) < language->texts->size()) {
        const std::string& text = (*language->texts)[static_cast<std::size_t>(id)];
        if (!text.empty())
            return text;
    }
    return std::string(fallback);
}

std::string TextOr(int id, std::string_view fallback, std::initializer_list<Engine::FormatArg> args) {
    return Engine::FormatText(TextOr(id, fallback), args);
}

} // namespace Tovaro::Localization
