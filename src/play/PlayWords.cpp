/*
 * Turns colour indexes, boost types and object names into text for the player. Most words go
 * through the localization table, while unknown boosts and praise names fall back to a plain name.
 */
#include "src/play/PlayWords.h"

#include "src/localization/PlayTexts.h"

namespace Tovaro::PlayWords {

namespace P = Localization::PlayTexts;

std::string ColourName(int colour) {
    // Taken from the table's size, so the range check follows when colours are added.
    constexpr int kColours = static_cast<int>(std::size(P::Colours));
    return colour >= 0 && colour < kColours ? Localization::Text(P::Colours[colour])
                                            : Localization::Text(P::AnyColour);
}

std::string BoostName(Kit::BoostType type) {
    switch (type) {
    case Kit::BoostType::ExtraMoves:
        // Digits and a sign read the same in each language, so no lookup is needed.
        return "+5";
    case Kit::BoostType::ExtraTime:
        return Localization::Text(P::PlusSeconds, {30});
    case Kit::BoostType::Bomb:
        return Localization::Text(P::Bomb);
    case Kit::BoostType::ExplodeArea:
        return Localization::Text(P::Blast);
    default:
        return Kit::BoostTypeName(type);
    }
}

std::string PraiseWord(const std::string& name) {
    if (name == "Sweet")
        return Localization::Text(P::Sweet);
    if (name == "Tasty")
        return Localization::Text(P::Tasty);
    if (name == "Delicious")
        return Localization::Text(P::Delicious);
    return name;
}

} // namespace Tovaro::PlayWords
