// The preference keys of registration and e-mail confirmation, spelled as players' stored data has them.
#pragma once

namespace Tovaro::Account::AccountPrefKeys {

// Object preference of RegisterUserInfo::User: the last registration sent successfully.
inline constexpr const char* UserRegister = "UserRegister";
// Plain integer 1: the player is registered; readers test only that the key exists.
inline constexpr const char* SendRegisterInfoOk = "SendRegisterInfoOk";
// Bool preference: the last answer of the e-mail check.
inline constexpr const char* WasConfirmedEmail = "WasConfirmedEmail";
// Plain text: the start of a running resend countdown, in the general date-time form of the culture.
inline constexpr const char* DateStartTime = "DateStartTime";

} // namespace Tovaro::Account::AccountPrefKeys
