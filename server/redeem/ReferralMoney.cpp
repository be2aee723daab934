/*
 * Turns qualifying referrals into centavos on the inviter's money account and reads the referral
 * panel back from the same tables. Accrue claims a referral in referral_credits, moves the money,
 * then stores the money entry's id in the claim; Show compares those ids with the debits of paid
 * trades. ApplyTo hooks the threshold and Accrue into the redemption settings. Show credits
 * nothing itself, so its balance holds only what an earlier Accrue booked.
 */
#include "server/redeem/ReferralMoney.h"

#include "server/clock/Clock.h"
#include "server/redeem/MoneyAccounts.h"
#include "server/store/SqlConnection.h"

namespace Server::ReferralMoney {

namespace {

constexpr const char* kCreditType = "referral";

} // namespace

int64_t Accrue(SqlConnection& conn, const std::string& inviter, const ReferralSettings::Settings& settings) {
    // Returning before any claim is written leaves the referrals uncredited, so they can still be
    // paid once the amount is above zero.
    if (settings.moneyPerReferral <= 0)
        return 0;
    // The level is the server's record of the invited device's booked wins, never the app's word.
    SqlRows due =
        conn.Query("SELECT r.invited_device FROM referrals r JOIN devices d ON d.device_id = "
                   "r.invited_device WHERE r.inviter_device = $1 AND r.programme = 1 AND NOT EXISTS "
                   "(SELECT 1 FROM referral_credits c WHERE c.invited_device = r.invited_device) "
                   "AND d.last_level >= $2 ORDER BY r.created_at",
                   {inviter, settings.level});
    int64_t credited = 0;
    for (const SqlRow& row : due) {
        const std::string invited = row.Text(0);
        // The table's key claims the referral: of two requests at once, one credits it.
        SqlRows claimed =
            conn.Query("INSERT INTO referral_credits (invited_device, inviter_device, "
                       "money_entry_id, created_at) VALUES ($1, $2, 0, $3) ON CONFLICT DO NOTHING "
                       "RETURNING invited_device",
                       {invited, inviter, Clock::NowMs()});
        // No returned row means the referral is already claimed; skipping here, before Move, is
        // what prevents a second payment.
        if (claimed.empty())
            continue;
        MoneyAccounts::Move(conn, inviter, settings.moneyPerReferral, kCreditType, std::nullopt);
        // The account's row lock taken by Move keeps this the entry just written.
        int64_t entry = conn.Query("SELECT MAX(id) FROM money_entries WHERE device_id = $1 AND type = $2",
                                   {inviter, std::string(kCreditType)})
                            .at(0)
                            .Int(0);
        // The claim was written with entry 0, which Show would count as exchanged as soon as any
        // trade of the inviter is paid, so the real id must replace it in the same transaction.
        conn.Exec("UPDATE referral_credits SET money_entry_id = $2 WHERE invited_device = $1",
                  {invited, entry});
        ++credited;
    }
    return credited;
}

void ApplyTo(RedeemSettings& redeem) {
    // Both hooks read the settings on each call, so a changed threshold or amount applies without
    // calling ApplyTo again.
    redeem.tradeMinimum = [](SqlConnection& conn) { return ReferralSettings::Get(conn).threshold; };
    redeem.settleMoney = [](SqlConnection& conn, const std::string& device) {
        Accrue(conn, device, ReferralSettings::Get(conn));
    };
}

// An approved trade still counts as open; it stops blocking a new withdrawal once it is neither
// pending nor approved.
bool HasOpenWithdrawal(SqlConnection& conn, const std::string& device) {
    return !conn.Query("SELECT id FROM redemptions WHERE device_id = $1 AND kind = 'trade' AND status IN "
                       "('pending', 'approved') LIMIT 1",
                       {device})
                .empty();
}

// The status is not tested, so a rejected trade counts as well.
bool HasSentPixData(SqlConnection& conn, const std::string& device) {
    return !conn.Query("SELECT id FROM redemptions WHERE device_id = $1 AND kind = 'trade' LIMIT 1", {device})
                .empty();
}

// Entry ids serve as the time order: with credits at entries 3 and 5, a paid trade debited at 7
// and a credit at 9, exchangedIndications is 2. Without a paid trade the bound is 0 and nothing
// counts.
Panel Show(SqlConnection& conn, const std::string& device, const ReferralSettings::Settings& settings) {
    Panel panel;
    panel.indications =
        conn.Query("SELECT COUNT(*) FROM referrals WHERE inviter_device = $1 AND programme = 1", {device})
            .at(0)
            .Int(0);
    // A withdrawal takes the whole balance, so a paid one covers every credit written before its debit.
    panel.exchangedIndications =
        conn.Query("SELECT COUNT(*) FROM referral_credits WHERE inviter_device = $1 AND money_entry_id < "
                   "(SELECT COALESCE(MAX(m.id), 0) FROM money_entries m JOIN redemptions "
                   "r ON r.id = m.redemption_id WHERE m.device_id = $1 AND m.type = 'trade' AND r.status = "
                   "'paid')",
                   {device})
            .at(0)
            .Int(0);
    panel.availableCentavos = MoneyAccounts::Balance(conn, device);
    // The test above zero matters when the threshold is 0, which an empty account would otherwise
    // meet. With 200 centavos per referral and a threshold of 1000, five credits are needed.
    panel.availableWithdrawal = panel.availableCentavos > 0 &&
                                panel.availableCentavos >= settings.threshold &&
                                !HasOpenWithdrawal(conn, device);
    panel.payments = Redemptions::List(conn, {.kind = RedemptionKind::Trade, .device = device});
    return panel;
}

} // namespace Server::ReferralMoney
