// One language file in memory: its name, the device language it serves and its texts by id.
#pragma once

#include "engine/core/Result.h"
#include "src/localization/LanguageData.h"
#include "src/localization/SystemLanguage.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tovaro::Localization {

class Language {
public:
    std::string name;
    SystemLanguage systemLanguage = SystemLanguage::Portuguese;
    // Shared so that Copy() hands out the same texts without copying them.
    std::shared_ptr<std::vector<std::string>> texts = std::make_shared<std::vector<std::string>>();

    Language() = default;
    Language(std::string name, SystemLanguage systemLanguage, std::vector<std::string> texts);

    Language Copy() const;

    // The sprite and font lists of this language in the language settings (created there when missing).
    std::vector<std::string> GetSprites() const;
    void SetSprites(std::vector<std::string> sprites) const;
    std::vector<std::string> GetFontAssets() const;
    void SetFont(std::vector<std::string> fontAssets) const;

    // The file form: one JSON object with `name`, `systemLanguage` (a number; a value name is also read)
    // and `texts`. A text that is not JSON, or lacks `texts`, fails with the reason.
    static Engine::Result<Language> FromJsonText(std::string_view text);
    // Indented JSON, the language number written as a number.
    std::string ToJsonText() const;
};

} // namespace Tovaro::Localization
