// The device language values as language files and settings write them: by number, or by value name when
// read.
#pragma once

#include "engine/device/SystemLanguage.h"
#include "engine/record/Record.h"

#include <array>
#include <utility>

namespace Tovaro::Localization {

// The device's language values, as the engine's device reports them.
using SystemLanguage = Engine::SystemLanguage;

} // namespace Tovaro::Localization

namespace Engine {

// Ties the device languages to the engine's name lookup. The specialisation has to stand in
// namespace Engine, where the primary template lives, and must be seen before the first use that
// would instantiate EnumNames for this type. The local SystemLanguage is an alias and not a new
// type, so a second specialisation written for Engine::SystemLanguage would be a redefinition.
template <> struct EnumNames<Tovaro::Localization::SystemLanguage> {
    using L = Tovaro::Localization::SystemLanguage;
    // Value first, name second. Element type and length are both deduced, so the entries must
    // agree in type: std::pair turns each literal into const char*, which lets "Thai" and
    // "ChineseTraditional" share one array, while a std::string_view among them would not compile.
    // A new language needs its own line here but no count to update.
    static constexpr std::array values{
        std::pair{L::Afrikaans, "Afrikaans"},
        std::pair{L::Arabic, "Arabic"},
        std::pair{L::Basque, "Basque"},
        std::pair{L::Belarusian, "Belarusian"},
        std::pair{L::Bulgarian, "Bulgarian"},
        std::pair{L::Catalan, "Catalan"},
        std::pair{L::Chinese, "Chinese"},
        std::pair{L::Czech, "Czech"},
        std::pair{L::Danish, "Danish"},
        std::pair{L::Dutch, "Dutch"},
        std::pair{L::English, "English"},
        std::pair{L::Estonian, "Estonian"},
        std::pair{L::Faroese, "Faroese"},
        std::pair{L::Finnish, "Finnish"},
        std::pair{L::French, "French"},
        std::pair{L::German, "German"},
        std::pair{L::Greek, "Greek"},
        std::pair{L::Hebrew, "Hebrew"},
        std::pair{L::Hungarian, "Hungarian"},
        std::pair{L::Icelandic, "Icelandic"},
        std::pair{L::Indonesian, "Indonesian"},
        std::pair{L::Italian, "Italian"},
        std::pair{L::Japanese, "Japanese"},
        std::pair{L::Korean, "Korean"},
        std::pair{L::Latvian, "Latvian"},
        std::pair{L::Lithuanian, "Lithuanian"},
        std::pair{L::Norwegian, "Norwegian"},
        std::pair{L::Polish, "Polish"},
        std::pair{L::Portuguese, "Portuguese"},
        std::pair{L::Romanian, "Romanian"},
        std::pair{L::Russian, "Russian"},
        std::pair{L::SerboCroatian, "SerboCroatian"},
        std::pair{L::Slovak, "Slovak"},
        std::pair{L::Slovenian, "Slovenian"},
        std::pair{L::Spanish, "Spanish"},
        std::pair{L::Swedish, "Swedish"},
        std::pair{L::Thai, "Thai"},
        std::pair{L::Turkish, "Turkish"},
        std::pair{L::Ukrainian, "Ukrainian"},
        std::pair{L::Vietnamese, "Vietnamese"},
        std::pair{L::ChineseSimplified, "ChineseSimplified"},
        std::pair{L::ChineseTraditional, "ChineseTraditional"},
        std::pair{L::Unknown, "Unknown"},
    };
};

} // namespace Engine
