// The redemption panels' own texts, by id in the redemption block of the language files, each with the
// English text shown when no language file has it.
#pragma once

#include "src/localization/LookTexts.h"

namespace Tovaro::Localization::RedeemTexts {

inline constexpr LookText RedeemPoints = LookText{77, "Redeem points"};
// The two literals join into one sentence, so the space after Tick has to stay.
inline constexpr LookText PixWarning = LookText{78, "Pix transfers go only to a key in your own name. Tick "
                                                    "the box to confirm the details you send are yours."};

inline constexpr LookText State = LookText{79, "State (UF)"};
inline constexpr LookText PaypalEmail = LookText{80, "PayPal e-mail"};
// The PayPal form asks for this address besides the PayPal one, and SubmitForm refuses to send
// while either is empty.
inline constexpr LookText PersonalEmail = LookText{81, "Your own e-mail"};
// Unlike State, this label ties UF to Brazil, so it also fits a form filled in from another
// country.
inline constexpr LookText Region = LookText{82, "State (UF in Brazil)"};
inline constexpr LookText Country = LookText{83, "Country"};
inline constexpr LookText OtherWays = LookText{84, "Products and more"};
inline constexpr LookText PixOrPaypal = LookText{85, "Pix or PayPal"};
// ProductsTitle has the same English words under id 90, so a language file can word the two
// differently; a change to the fallback belongs in both if they are to stay equal.
inline constexpr LookText Products = LookText{86, "Exchange for products"};
inline constexpr LookText RequestsPage = LookText{87, "My requests online"};
inline constexpr LookText OpeningPage = LookText{88, "Opening your redemption page in the browser..."};
inline constexpr LookText UseSaved = LookText{89, "Use the details of your last request?"};
// The referral money's withdrawal.
inline constexpr LookText TradeTitle = LookText{110, "Pix withdrawal"};
// {0} the amount, written "10,50".
inline constexpr LookText TradeValue = LookText{111, "Amount: R$ {0}"};
// An accepted withdrawal is only a request at this point, which is why the text speaks of approval
// and not of money sent.
inline constexpr LookText TradeRequested =
    LookText{112, "Withdrawal requested! The money reaches your Pix key once it is approved."};
inline constexpr LookText TradeSavedQuestion = LookText{113, "Use the details of your last withdrawal?"};
inline constexpr LookText PixKey = LookText{114, "Pix key"};
// The points statement's door and title.
inline constexpr LookText Statement = LookText{115, "Points statement"};
// The product exchange.
inline constexpr LookText ProductsTitle = LookText{90, "Exchange for products"};
// {0} takes the price as a number: 500 gives "500 points".
inline constexpr LookText ProductPrice = LookText{91, "{0} points"};
// The 24 hours are fixed words here, while HourVerify compares with its own 24; changing the limit
// means changing both, and the translations.
inline constexpr LookText ProductWarning =
    LookText{92, "You ordered this product less than 24 hours ago. Do you want to order it again anyway?"};
inline constexpr LookText DeliveryAddress = LookText{93, "Delivery address"};
inline constexpr LookText Street = LookText{98, "Street address"};
inline constexpr LookText HouseNumber = LookText{99, "Number"};
inline constexpr LookText City = LookText{100, "City"};
inline constexpr LookText Neighbourhood = LookText{101, "Neighbourhood"};
// Optional is part of the label only: RegisterProductsModal::Order still counts this text and the
// complement among its eleven, blank or not.
inline constexpr LookText ReferencePoint = LookText{102, "Reference (optional)"};
inline constexpr LookText Complement = LookText{103, "Complement (optional)"};
inline constexpr LookText ProductOrdered =
    LookText{104, "Order sent! The product will be delivered to the address you gave."};
// Texts of other screens that say the same.
inline constexpr LookText Back = LookText{5, "Back"};
inline constexpr LookText PixTransfer = LookText{53, "Pix transfer"};
inline constexpr LookText PixRequested = LookText{60, "Pix transfer requested"};
inline constexpr LookText PaypalTransfer = LookText{54, "PayPal transfer"};
inline constexpr LookText PaypalRequested = LookText{64, "PayPal transfer requested"};
// KeyTypes repeats this id and its English text as the third entry, at the index of
// KeyPix::PhoneNumber; edit both together.
inline constexpr LookText Phone = LookText{130, "Phone number"};
// The key types' names in the drop-down, in KeyPix order.
inline constexpr LookText KeyTypes[] = {LookText{128, "CPF/CNPJ"}, LookText{129, "E-mail"},
                                        LookText{130, "Phone number"}, LookText{131, "Random key"}};

} // namespace Tovaro::Localization::RedeemTexts
