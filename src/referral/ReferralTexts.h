// The texts of the invite panels: the share message and copy texts in ids 140-146, the panels' own texts
// in the referral block of the language files.
#pragma once

#include "src/localization/LookTexts.h"

namespace Tovaro::Localization::ReferralTexts {

inline constexpr LookText ShareFirst =
    LookText{140, "I'm playing Tovaro and earning points that turn into real money! Come and play with me."};
inline constexpr LookText ShareBeforeCode = LookText{141, "When you join the game, use my invite code: "};
inline constexpr LookText ShareLast =
    LookText{142, "Download Tovaro and earn points from the very first level!"};
inline constexpr LookText InvalidCode = LookText{143, "Invalid code"};
inline constexpr LookText Copied = LookText{144, "Copied!"};
inline constexpr LookText CopyCode = LookText{145, "Copy code"};
// {0} the code.
inline constexpr LookText CopiedCodeText = LookText{146, "Use my code {0} in Tovaro and earn points!"};

inline constexpr LookText SettingsRow = LookText{320, "Invite friends"};
inline constexpr LookText InviteTitle = LookText{321, "Invite friends"};
inline constexpr LookText InvitedTitle = LookText{322, "I was invited"};
inline constexpr LookText YourCode = LookText{323, "Your invite code"};
inline constexpr LookText ShareWhatsApp = LookText{324, "Send on WhatsApp"};
inline constexpr LookText EnterCodeButton = LookText{325, "I have a friend's code"};
inline constexpr LookText EnterCodeText =
    LookText{326, "Enter your friend's invite code and earn 40 points."};
inline constexpr LookText Confirm = LookText{327, "Confirm"};
inline constexpr LookText CodeRule = LookText{328, "The code has 9 letters and digits."};
inline constexpr LookText AlreadyTitle = LookText{329, "All set!"};
inline constexpr LookText AlreadyText =
    LookText{330, "Your friend's code is registered on this device. Invite your friends too!"};
inline constexpr LookText TermsTitle = LookText{331, "Refer and earn"};
// {0} the programme's start date.
inline constexpr LookText TermsText =
    LookText{332, "Since {0}, every friend who joins with your code and reaches the target level earns you "
                  "money by Pix. Each device can be referred once, and only by another player's code."};
inline constexpr LookText TermsAccept = LookText{333, "I accept the terms"};
inline constexpr LookText Continue = LookText{334, "Continue"};
inline constexpr LookText FeedbackText = LookText{335, "Your friend's code was accepted. Have fun!"};
inline constexpr LookText InviteText =
    LookText{336, "Share your code: each friend who reaches level 10 earns you 40 points."};
inline constexpr LookText InviteButtonBr = LookText{337, "Invite and earn"};
inline constexpr LookText MyReferrals = LookText{338, "My referrals"};
inline constexpr LookText ReferralsTitle = LookText{339, "Your referrals"};
// The referral money's texts, in the ids the redemption block lends.
inline constexpr LookText FriendsReferred = LookText{105, "Friends referred"};
inline constexpr LookText ReferralsPaid = LookText{106, "Referrals paid"};
// {0} the money, written "10,50".
inline constexpr LookText CashAvailable = LookText{107, "Withdraw R$ {0}"};
inline constexpr LookText CashNotAvailable = LookText{108, "R$ {0} to go"};
inline constexpr LookText Withdrawals = LookText{109, "Your withdrawals"};

} // namespace Tovaro::Localization::ReferralTexts
