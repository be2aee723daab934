// The texts of the tournament, the daily challenge and their panels, by id in the events block (340-359) of
// the language files, each with the English text the code shows when no language file has it.
#pragma once

#include "src/localization/LookTexts.h"

namespace Tovaro::Localization::EventTexts {

inline constexpr LookText Tournament{340, "Tournament"};
inline constexpr LookText TournamentInvitation{
    341, "Sign up for the sponsored tournament and race your group through the levels."};
inline constexpr LookText SignUp{342, "Sign me up"};
inline constexpr LookText MyGroup{343, "My group"};
inline constexpr LookText Subscribed{344, "You are in! Your group fills up with the next players."};
inline constexpr LookText SubscribedGroupFull{345, "You are in and your group is complete. Good luck!"};
inline constexpr LookText SubscriptionFailed{346, "The sign-up did not go through. Please try again later."};
inline constexpr LookText GroupComplete{347, "Your group is complete. Win levels to climb the standings."};
inline constexpr LookText GroupIncomplete{348, "Your group is still filling up. Wait for the other players."};
inline constexpr LookText NotSubscribed{349, "You have not signed up for the tournament yet."};
inline constexpr LookText GroupRequestFailed{
    350, "Your group could not be shown right now. Please try again later."};
inline constexpr LookText DailyChallenge{351, "Daily challenge"};
inline constexpr LookText ChallengePoints{352, "{0} Points"}; // {0} the number
inline constexpr LookText IWantNow{353, "I want it now"};
inline constexpr LookText IDontWant{354, "No, thanks"};
inline constexpr LookText TournamentSignUp{355, "Tournament sign-up"};

} // namespace Tovaro::Localization::EventTexts
