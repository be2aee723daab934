// The endpoint ids of the table data/URL Data.json, each with the path on the local server that its
// template names: the game looks an endpoint up by its id, the server routes the path, and both take them
// from here so that the two cannot drift apart.
#pragma once

#include <array>

namespace Common {

// Pairs each endpoint id with its server path as compile-time constants, then gathers copies of
// the pairs in kAll for code that has to walk the whole table. Both members point to string
// literals, so they stay valid for the whole run and nobody frees them. Compare them as text,
// since == on two pointers compares addresses. A new endpoint needs its own constant and a place
// in kAll; the array deduces its size, so the compiler does not notice one left out.
struct Endpoint {
    // The lookup key, so a change of spelling or case here has to be made in the table as well.
    const char* id;   // the key under "dictionaryURL", spelled as the game's table spells it
    // Begins with the slash that follows the host: a template "${storeHost}/api/user/sync?a=1" is
    // held as "/api/user/sync".
    const char* path; // the template's path after ${storeHost}, without the query
};

namespace EndpointIds {

// The id does not always hint at the path, so take both from the constant and never build one from
// the other.
inline constexpr Endpoint kVelmaroCallApi{"VelmaroCallApi", "/api/user/sync"};
inline constexpr Endpoint kZarleGainPoints{"ZarleGainPoints", "/api/points/gain"};
inline constexpr Endpoint kStoreSession{"StoreSession", "/api/user/session"};
inline constexpr Endpoint kVerifyUserPoints{"VerifyUserPoints", "/api/user/points"};
// This path is also the beginning of kDebitedPoints' path, so a route must match the whole path,
// not a prefix; kVerifyChallengesPoints and kCreditedPoints are paired the same way.
inline constexpr Endpoint kVerifyZarlePoint{"VerifyZarlePoint", "/api/points/debited"};
inline constexpr Endpoint kVerifyChallengesPoints{"VerifyChallengesPoints", "/api/points/credited"};
// The id without "Verify" has the longer path ending in "/ack", while kVerifyZarlePoint has the
// plain one; swapping the two ids would still compile.
inline constexpr Endpoint kDebitedPoints{"DebitedPoints", "/api/points/debited/ack"};
inline constexpr Endpoint kCreditedPoints{"CreditedPoints", "/api/points/credited/ack"};
inline constexpr Endpoint kSystemStatus{"SystemStatus", "/api/system/status"};
inline constexpr Endpoint kVerifyRecord{"VerifyRecord", "/api/record/verify"};
inline constexpr Endpoint kVideoReport{"VideoReport", "/api/report/video"};
inline constexpr Endpoint kUserRegister{"UserRegister", "/api/user/register"};
inline constexpr Endpoint kEmailCheck{"EmailCheck", "/api/user/email/check"};
inline constexpr Endpoint kPixCheck{"PixCheck", "/api/pix/check"};
inline constexpr Endpoint kPixTransfer{"PixTransfer", "/api/pix/transfer"};
inline constexpr Endpoint kPaypalInternational{"PaypalInternational", "/api/paypal/international"};
inline constexpr Endpoint kPaypalNational{"PaypalNational", "/api/paypal/national"};
// The one path in the table outside "/api/", so a rule that handles endpoints by that prefix would
// miss it.
inline constexpr Endpoint kTransferPointsPage{"TransferPointsPage", "/transfer"};
inline constexpr Endpoint kCheckProduct{"CheckProduct", "/api/product/check"};
inline constexpr Endpoint kPointsStatement{"PointsStatement", "/api/points/statement"};
inline constexpr Endpoint kPixTrade{"PixTrade", "/api/referral/pix/trade"};
inline constexpr Endpoint kGenerateInviteCode{"GenerateInviteCode", "/api/invite/generate"};
inline constexpr Endpoint kVerifyCodeFlow{"VerifyCodeFlow", "/api/invite/flow"};
inline constexpr Endpoint kSetIndicatedByCode{"SetIndicatedByCode", "/api/invite/indicated"};
inline constexpr Endpoint kEventDay{"EventDay", "/api/event/day"};
// Also the beginning of kSetChallengeAnswer's path, so the two differ only when the whole path is
// compared.
inline constexpr Endpoint kGetChallenge{"GetChallenge", "/api/challenge"};
inline constexpr Endpoint kSetChallengeAnswer{"SetChallengeAnswer", "/api/challenge/answer"};
// Another path that begins a longer one, that of kOfferNoPostback.
inline constexpr Endpoint kOfferWall{"OfferWall", "/api/offerwall"};
inline constexpr Endpoint kOfferNoPostback{"OfferNoPostback", "/api/offerwall/complete"};
inline constexpr Endpoint kPushCountryCode{"PushCountryCode", "/api/user/country"};
inline constexpr Endpoint kVerifyDownloadLevels{"VerifyDownloadLevels", "/api/levels/verify"};

// Every id of the table.
inline constexpr std::array kAll{kVelmaroCallApi,
                                 kZarleGainPoints,
                                 kStoreSession,
                                 kVerifyUserPoints,
                                 kVerifyZarlePoint,
                                 kVerifyChallengesPoints,
                                 kDebitedPoints,
                                 kCreditedPoints,
                                 kSystemStatus,
                                 kVerifyRecord,
                                 kVideoReport,
                                 kUserRegister,
                                 kEmailCheck,
                                 kPixCheck,
                                 kPixTransfer,
                                 kPaypalInternational,
                                 kPaypalNational,
                                 kTransferPointsPage,
                                 kCheckProduct,
                                 kPointsStatement,
                                 kPixTrade,
                                 kGenerateInviteCode,
                                 kVerifyCodeFlow,
                                 kSetIndicatedByCode,
                                 kEventDay,
                                 kGetChallenge,
                                 kSetChallengeAnswer,
                                 kOfferWall,
                                 kOfferNoPostback,
                                 kPushCountryCode,
                                 kVerifyDownloadLevels};

} // namespace EndpointIds

} // namespace Common
