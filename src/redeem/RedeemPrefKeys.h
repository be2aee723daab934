// The preference keys of the redemption flows.
#pragma once

namespace Tovaro::Pix::PrefKeys {

// The Pix data of the last accepted request (object preference of UserPix).
inline constexpr const char* DataPix = "DataPix";
// True after the first accepted Pix request.
inline constexpr const char* AlreadyDataPix = "AlreadyDataPix";
// The data of the last accepted referral-money withdrawal (object preference of UserIndication).
inline constexpr const char* PixIndicationData = "PixIndicationData";
// True after the first accepted referral-money withdrawal.
inline constexpr const char* AlreadyPixIndication = "AlreadyPixIndication";

} // namespace Tovaro::Pix::PrefKeys

namespace Tovaro::PaypalPrefKeys {

// The data of the last accepted request of each kind (object preferences of User).
inline constexpr const char* DataPaypalNational = "DataPaypalNational";
inline constexpr const char* DataPaypalInternational = "DataPaypalInternational";
// True after the first accepted PayPal request of either kind.
inline constexpr const char* AlreadyTransferPaypal = "AlreadyTransferPaypal";

} // namespace Tovaro::PaypalPrefKeys
