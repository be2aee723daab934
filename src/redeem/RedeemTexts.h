// The redemption panels' own texts, by id in the redemption block of the language files, each with the
// English text shown when no language file has it.
#pragma once

#include "src/localization/LookTexts.h"

namespace Tovaro::Localization::RedeemTexts {

inline constexpr LookText RedeemPoints = LookText{77, "Redeem points"};
inline constexpr LookText PixWarning = LookText{78, "Pix transfers go only to a key in your own name. Tick "
                                                    "the box to confirm the details you send are yours."};

inline constexpr LookText State = LookText{79, "State (UF)"};
// Texts of other screens that say the same.
inline constexpr LookText PixTransfer = LookText{53, "Pix transfer"};
inline constexpr LookText PixRequested = LookText{60, "Pix transfer requested"};
inline constexpr LookText Phone = LookText{130, "Phone number"};
// The key types' names in the drop-down, in KeyPix order.
inline constexpr LookText KeyTypes[] = {LookText{128, "CPF/CNPJ"}, LookText{129, "E-mail"},
                                        LookText{130, "Phone number"}, LookText{131, "Random key"}};

} // namespace Tovaro::Localization::RedeemTexts
