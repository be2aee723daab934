// The texts of the registration and e-mail confirmation panels, by id in the account block of the language
// files, each with the English text shown when no language file has it.
#pragma once

#include "src/localization/LookTexts.h"

namespace Tovaro::Localization::AccountTexts {

// The ids here run from 300 to 319 with no gap or repeat. A language file supplies its text by id,
// so an id keeps its meaning once used and a new text takes a fresh number.
inline constexpr LookText Registration = LookText{300, "Registration"};
inline constexpr LookText Name = LookText{301, "Name"};
inline constexpr LookText Email = LookText{302, "E-mail"};
inline constexpr LookText ConfirmEmail = LookText{303, "Confirm e-mail"};
inline constexpr LookText BirthDate = LookText{304, "Birth date"};
inline constexpr LookText Female = LookText{305, "Female"};
inline constexpr LookText Male = LookText{306, "Male"};
inline constexpr LookText Continue = LookText{307, "Continue"};
inline constexpr LookText CheckDetails = LookText{308, "Check your details"};
inline constexpr LookText Edit = LookText{309, "Edit"};
inline constexpr LookText Confirm = LookText{310, "Confirm"};
inline constexpr LookText Sent =
    LookText{311, "Registration sent! We e-mailed you a link: open it to confirm your address."};
inline constexpr LookText CheckEmail = LookText{312, "Check e-mail"};
inline constexpr LookText NotConfirmed = LookText{
    313, "Your e-mail is not confirmed yet. Open the link we sent you, or send the registration again."};
inline constexpr LookText SendAgain = LookText{314, "Send again"};
inline constexpr LookText Confirmed = LookText{315, "Your e-mail is confirmed."};
// The order matters as much as the count: 31 December 1999 is entered as 31121999. This text must
// agree with the check that leads to it.
inline constexpr LookText BirthDateInvalid =
    LookText{316, "Enter the birth date as 8 digits: day, month and year."};
inline constexpr LookText Gender = LookText{317, "Gender"};
inline constexpr LookText PostalCode = LookText{318, "Postal code"};
// A leading zero counts as one of the 8 digits, as in 01310100, so a postal code is text and not a
// number.
inline constexpr LookText PostalCodeInvalid = LookText{319, "Enter the postal code with 8 digits."};

} // namespace Tovaro::Localization::AccountTexts
