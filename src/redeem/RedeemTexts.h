// The redemption panels' own texts, by id in the redemption block of the language files, each with the
// English text shown when no language file has it.
#pragma once

#include "src/localization/LookTexts.h"

namespace Tovaro::Localization::RedeemTexts {

inline constexpr LookText RedeemPoints = LookText{77, "Redeem points"};
inline constexpr LookText PixWarning = LookText{78, "Pix transfers go only to a key in your own name. Tick "
                                                    "the box to confirm the details you send are yours."};
inline constexpr LookText PixSent =
    LookText{79, "Pix request sent! Your points were debited; follow the request in your statement."};

} // namespace Tovaro::Localization::RedeemTexts
