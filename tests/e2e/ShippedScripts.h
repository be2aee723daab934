// The shipped scripts the looks test runs, what each needs set up before it starts, and what some leave on
// the server for the test to check afterwards.
#pragma once

#include <string>
#include <vector>

namespace ShippedScripts {

// What a script's header says it needs before it starts.
enum class Needs {
    FreshPlayer,    // a fresh data home and the local server
    StatusSet,      // a maintenance status in the server's database, cleared afterwards
    EveryLevelWon,  // every shipped level won, on the device and in the server's ledger
    ServerDown,     // nothing answering where the game looks for its server
    AfterOffline,   // the data home a run of points-journey-offline.script left, with the server up
    NoLives,        // a player with no lives left
    RewardedNoFill, // a fresh player and the server's rewarded ad unit without fill
    // A fresh player; afterwards one video's gems in the store and nothing in the server's ledger.
    GemsByVideo,
    // The server's rewarded ad unit without fill; afterwards the 20 gems of a first start, none more.
    GemsNoFill,
    // IntertitialWin 1, IntertitialMap 2 and IntertitialGameOver 1 served; afterwards the network's report
    // counts the interstitials the script saw.
    InterstitialCounts,
    Offline,         // the network switched off (--offline)
    PackPublished,   // the demo level pack published on a server that delivers it slowly
    AfterPack,       // the data home a run of level-pack-download.script left, with the same server
    UpdateOut,       // a newer version of the game published on the server
    UpdateFailing,   // the update service failing, and a geolocation answer
    RecordingOn,     // the server switches recording on for every device
    AfterRecorded,   // the data home a run of record-win-and-loss.script left, recording on, the same server
    AfterRegistered, // the data home a run of account-register.script left, the same server
    AfterConfirmed,  // the same, with the link of the mail it sent opened
    AfterResend,     // the data home a run of account-register.script then account-resend.script left
    RateEveryOne,    // the server's remote configuration serves ShowRateEvery 1
    AfterRemoteConfig,   // the data home a run of remote-config-next-start.script left, with the server down
    LevelRateUsTwo,      // the server serves LevelRateUS 2 and the player's last level is 2
    AfterPushRegistered, // the data home a run of push-register.script left and a message sent to it
    AfterPushShown,      // the data home a run of push-message.script left, on the same server
    // Another device holding the invite code REFER2345 and the geolocation answer BR, the programme on; the
    // run's referral and its 40 points checked in the server's records afterwards.
    FriendCodeBR,
    // The same code, the answer PT, levels 1 to 9 won on the device and in the server's ledger; afterwards
    // both sides' 40 points checked in the ledger.
    FriendCodeNearTarget,
    OffersPublished, // two offer campaigns on the server: 42 without postback (30 points), 43 with one
    PromotionDue,    // a player whose last promotion button was shown long ago
    ChallengeToday,  // a 50-point challenge for the server's today and a player whose last level played is 2
    AfterChallenge,  // the data home and server a run of events-challenge-accept.script left
    TournamentOfThree, // a tournament open in groups of three with two other devices in its first group
    HalloweenToday,    // Halloween set for the server's today, and no tournament
    // A registered player in Brazil (the geolocation answer BR) whose mailed link was opened, holding 2500
    // points; afterwards one Pix debit of 1000 in the ledger and one pending Pix request.
    RedeemReady,
    // The data home and server a run of redeem-pix.script left: the Pix request is still pending.
    AfterPixRequested,
    // The same, the operator then approved and paid the request; afterwards it is still paid, 1500 points.
    AfterPixPaid,
    // The same, the operator then rejected the request; afterwards its one refund, 2500 points again.
    AfterPixRefunded,
    // The same player outside Brazil (the geolocation answer PT) holding 5000 points.
    RedeemAbroad,
    // The data home and server a run of redeem-paypal-international.script left.
    AfterPaypalAbroad,
    // A registered player in Brazil (its mailed link opened) holding the code CASH23456, two friends who
    // entered it and won level 1, at 5,25 each; afterwards one pending trade of 1050 centavos, no money left.
    ReferralMoneyBR,
    // The data home and server a run of referral-withdrawal.script left, its trade approved and paid by the
    // operator and three more friends qualified; afterwards the paid trade of 1050 centavos and a pending one
    // of 1575, no money left.
    AfterReferralPaid,
    // A player whose last level played is 3, so the map shows the AdGate button, the rate question
    // answered; afterwards one AdGate entry of the offer's 40 points in the server's ledger.
    AdGateUnlocked,
    // The same player holding 10000 points; afterwards one product debit of 3000 and one pending request.
    ProductReady,
    // The data home and server a run of redeem-product.script left; afterwards two of each.
    AfterProductOrdered,
};

// What a redemption script leaves on the server: the device's balance and its requests' kinds, all pending.
struct RedeemOutcome {
    const char* script;
    int balance;
    std::vector<std::string> kinds;
};
const RedeemOutcome kRedeemOutcomes[] = {
    {"redeem-kinds-page.script", 2500, {}},
    {"redeem-pix.script", 1500, {"pix"}},
    {"redeem-pix-blocked.script", 1500, {"pix"}},
    {"redeem-statement-pending.script", 1500, {"pix"}},
    {"redeem-paypal-national.script", 1500, {"paypal_national"}},
    {"redeem-paypal-international.script", 4000, {"paypal_international"}},
    {"redeem-paypal-saved.script", 1500, {"paypal_international", "paypal_international"}},
};

// The device of the AdGate script's player.
constexpr const char* kAdGateDevice = "0123456789abcdef0123456789abcd55";

// The device of a redemption script's player.
constexpr const char* kRedeemDevice = "0123456789abcdef0123456789abcd33";

// The device of a referral script's player.
constexpr const char* kInvitedDevice = "0123456789abcdef0123456789abcd22";

// The device of a referral withdrawal script's player.
constexpr const char* kReferralMoneyDevice = "0123456789abcdef0123456789abcd44";

struct Script {
    const char* name;
    Needs needs;
    // The one language its header names, for a script that switches to the other itself or reads words of
    // that language; nullptr: run in both.
    const char* onlyLanguage;
};

const Script kScripts[] = {
    {"account-confirmed.script", Needs::AfterConfirmed, nullptr},
    {"account-register.script", Needs::FreshPlayer, nullptr},
    {"account-resend-restart.script", Needs::AfterResend, nullptr},
    {"account-resend.script", Needs::AfterRegistered, nullptr},
    {"adgate-wall.script", Needs::AdGateUnlocked, nullptr},
    {"ads-continue-closed.script", Needs::FreshPlayer, nullptr},
    {"ads-continue-nofill.script", Needs::RewardedNoFill, nullptr},
    {"ads-continue-video.script", Needs::FreshPlayer, nullptr},
    {"ads-gems-nofill.script", Needs::GemsNoFill, nullptr},
    {"ads-gems-video.script", Needs::GemsByVideo, nullptr},
    {"ads-interstitials.script", Needs::InterstitialCounts, nullptr},
    {"ads-lives-video.script", Needs::NoLives, nullptr},
    {"ads-overlay.script", Needs::FreshPlayer, nullptr},
    {"daily-reward-to-ledger.script", Needs::FreshPlayer, nullptr},
    {"earning-wait-mode.script", Needs::EveryLevelWon, nullptr},
    {"earning-win-level1.script", Needs::FreshPlayer, nullptr},
    {"events-challenge-accept.script", Needs::ChallengeToday, "Portuguese"},
    {"events-challenge-decline.script", Needs::ChallengeToday, "Portuguese"},
    {"events-challenge-restart.script", Needs::AfterChallenge, "Portuguese"},
    {"events-map-halloween.script", Needs::HalloweenToday, nullptr},
    {"events-tournament.script", Needs::TournamentOfThree, nullptr},
    {"language-life-shop.script", Needs::NoLives, nullptr},
    {"language-offline.script", Needs::Offline, nullptr},
    {"language-walk.script", Needs::FreshPlayer, nullptr},
    {"launch-update-published.script", Needs::UpdateOut, "Portuguese"},
    {"launch-update-unknown.script", Needs::UpdateFailing, "Portuguese"},
    {"level-1-win.script", Needs::FreshPlayer, nullptr},
    {"level-2-loss.script", Needs::FreshPlayer, nullptr},
    {"level-pack-download.script", Needs::PackPublished, nullptr},
    {"level-pack-restart.script", Needs::AfterPack, nullptr},
    {"offers-credit.script", Needs::OffersPublished, nullptr},
    {"promotion-panel.script", Needs::PromotionDue, nullptr},
    {"points-journey-offline.script", Needs::ServerDown, "Portuguese"},
    {"push-message-once.script", Needs::AfterPushShown, nullptr},
    {"push-message.script", Needs::AfterPushRegistered, nullptr},
    {"push-register.script", Needs::FreshPlayer, nullptr},
    {"rate-us-survey.script", Needs::RateEveryOne, nullptr},
    {"rate-us-timing.script", Needs::LevelRateUsTwo, nullptr},
    {"points-journey-restart.script", Needs::AfterOffline, "Portuguese"},
    {"record-seeded-win.script", Needs::RecordingOn, nullptr},
    {"record-upload.script", Needs::AfterRecorded, nullptr},
    {"record-win-and-loss.script", Needs::RecordingOn, nullptr},
    {"redeem-kinds-page.script", Needs::RedeemReady, nullptr},
    {"redeem-paypal-international.script", Needs::RedeemAbroad, nullptr},
    {"redeem-paypal-national.script", Needs::RedeemReady, nullptr},
    {"redeem-paypal-saved.script", Needs::AfterPaypalAbroad, nullptr},
    {"redeem-pix-blocked.script", Needs::AfterPixRequested, nullptr},
    {"redeem-statement-paid.script", Needs::AfterPixPaid, nullptr},
    {"redeem-statement-pending.script", Needs::AfterPixRequested, nullptr},
    {"redeem-statement-refund.script", Needs::AfterPixRefunded, nullptr},
    {"redeem-pix.script", Needs::RedeemReady, nullptr},
    {"redeem-product-again.script", Needs::AfterProductOrdered, nullptr},
    {"redeem-product.script", Needs::ProductReady, nullptr},
    {"referral-code-entry-br.script", Needs::FriendCodeBR, nullptr},
    {"referral-earlier-flow.script", Needs::FriendCodeNearTarget, "English"},
    {"referral-withdrawal-paid.script", Needs::AfterReferralPaid, nullptr},
    {"referral-withdrawal.script", Needs::ReferralMoneyBR, nullptr},
    {"remote-config-cached.script", Needs::AfterRemoteConfig, nullptr},
    {"remote-config-next-start.script", Needs::RateEveryOne, nullptr},
    {"settings-panel.script", Needs::FreshPlayer, "Portuguese"},
    {"shell-start-to-level1.script", Needs::FreshPlayer, nullptr},
    {"start-and-map.script", Needs::FreshPlayer, nullptr},
    {"ui-shell-connection.script", Needs::FreshPlayer, "Portuguese"},
    {"ui-shell-loading.script", Needs::FreshPlayer, nullptr},
    {"ui-shell-modal.script", Needs::FreshPlayer, "Portuguese"},
    {"ui-shell-status.script", Needs::StatusSet, nullptr},
    {"ui-showcase.script", Needs::FreshPlayer, nullptr},
};

// A run of redeem-pix.script first, its request then left pending, paid or rejected.
bool AfterPix(Needs needs) {
    return needs == Needs::AfterPixRequested || needs == Needs::AfterPixPaid ||
           needs == Needs::AfterPixRefunded;
}

bool Ordering(Needs needs) {
    return needs == Needs::ProductReady || needs == Needs::AfterProductOrdered;
}

bool Abroad(Needs needs) {
    return needs == Needs::RedeemAbroad || needs == Needs::AfterPaypalAbroad;
}

// A registered player whose e-mail is confirmed, holding points: in Brazil, or abroad for PayPal abroad.
bool Redeeming(Needs needs) {
    return needs == Needs::RedeemReady || AfterPix(needs) || Ordering(needs) || Abroad(needs);
}

} // namespace ShippedScripts
