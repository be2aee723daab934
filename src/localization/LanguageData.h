// The fonts and sprites one language brings, listed in the language settings; ids index these lists.
#pragma once

#include "engine/record/Record.h"
#include "src/localization/SystemLanguage.h"

#include <string>
#include <tuple>
#include <vector>

namespace Tovaro::Localization {

// Sprites and fonts are named as resources: a sprite by its picture's name under data/ ("Localize
// Sprite/Classic/Star"), a font by its file name ("DejaVuSans-Bold.ttf").
using ReorderableSprite = std::vector<std::string>;
using ReorderableFontAsset = std::vector<std::string>;

struct LanguageData {
    SystemLanguage systemLanguage = SystemLanguage::Portuguese;
    ReorderableSprite sprites;
    ReorderableFontAsset fontAssets;

    static constexpr auto Fields() {
        return std::tuple{
            Engine::MakeField("systemLanguage", &LanguageData::systemLanguage),
            Engine::MakeField("sprites", &LanguageData::sprites),
            Engine::MakeField("fontAssets", &LanguageData::fontAssets),
        };
    }
};

} // namespace Tovaro::Localization
