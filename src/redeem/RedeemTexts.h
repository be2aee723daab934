// The redemption panels' own texts, by id in the redemption block of the language files, each with the
// English text shown when no language file has it.
#pragma once

#include "src/localization/LookTexts.h"

namespace Tovaro::Localization::RedeemTexts {

inline constexpr LookText RedeemPoints = LookText{77, "Redeem points"};
inline constexpr LookText PixWarning = LookText{78, "Pix transfers go only to a key in your own name. Tick "
                                                    "the box to confirm the details you send are yours."};

inline constexpr LookText State = LookText{79, "State (UF)"};
// The product exchange.
inline constexpr LookText Products = LookText{90, "Exchange for products"};
inline constexpr LookText ProductPrice = LookText{91, "{0} points"};
inline constexpr LookText ProductWarning =
    LookText{92, "You ordered this product less than 24 hours ago. Do you want to order it again anyway?"};
inline constexpr LookText DeliveryAddress = LookText{93, "Delivery address"};
inline constexpr LookText Street = LookText{98, "Street address"};
inline constexpr LookText HouseNumber = LookText{99, "Number"};
inline constexpr LookText City = LookText{100, "City"};
inline constexpr LookText Neighbourhood = LookText{101, "Neighbourhood"};
inline constexpr LookText ReferencePoint = LookText{102, "Reference (optional)"};
inline constexpr LookText Complement = LookText{103, "Complement (optional)"};
inline constexpr LookText ProductOrdered =
    LookText{104, "Order sent! The product will be delivered to the address you gave."};
// Texts of other screens that say the same.
inline constexpr LookText Back = LookText{5, "Back"};
inline constexpr LookText PixTransfer = LookText{53, "Pix transfer"};
inline constexpr LookText PixRequested = LookText{60, "Pix transfer requested"};
inline constexpr LookText Phone = LookText{130, "Phone number"};
// The key types' names in the drop-down, in KeyPix order.
inline constexpr LookText KeyTypes[] = {LookText{128, "CPF/CNPJ"}, LookText{129, "E-mail"},
                                        LookText{130, "Phone number"}, LookText{131, "Random key"}};

} // namespace Tovaro::Localization::RedeemTexts
