// The preference keys of the invite codes and referral rewards, spelt as players' stored data has them.
#pragma once

namespace Tovaro::ReferralPrefKeys {

inline constexpr const char* IndicationVerification = "IndicationVerification";
inline constexpr const char* DateFirstSession = "DateFirstSession";
inline constexpr const char* PointsIndicationRecupered = "PointsIndicationRecupered";
inline constexpr const char* InviteButtonDisabled = "InviteButtonDisabled";
inline constexpr const char* ShowTerms = "showTerms";
// A bool preference entry (PrefsExtensions).
inline constexpr const char* IsValidatedIndication = "IsValidatedIndication";
// Written by the registration form once the player's data was sent.
inline constexpr const char* SendRegisterInfoOk = "SendRegisterInfoOk";

} // namespace Tovaro::ReferralPrefKeys
