/*
 * Judges redemption requests and records the accepted ones, and pairs the client's later ledger
 * entries with them. Accept runs its checks from e-mail and country to amount, open requests,
 * repeats and balance, and the first that fails decides the refusal. An accepted trade then moves
 * money, while the other kinds book a debit in the points ledger and link it to the record.
 * MatchEcho depends on that link, since it looks only at records that have a debit. The functions
 * open no transaction themselves, so the caller's has to span all their writes.
 */
#include "server/redeem/RedemptionRequests.h"

#include "server/clock/Clock.h"
#include "server/country/DeviceCountries.h"
#include "server/ledger/Ledger.h"
#include "server/packs/PackDigest.h"
#include "server/redeem/MoneyAccounts.h"
#include "server/store/SqlConnection.h"

namespace Server::RedemptionRequests {

namespace {

constexpr int64_t kDayMs = 24 * 60 * 60 * 1000;

// The country the server itself found for the device: its own lookup of the caller's address when it has
// one, else the country the game reported.
std::optional<std::string> RecordedCountry(SqlConnection& conn, const std::string& device) {
    // A device without a country record gives nothing, which CountryAllows then refuses for every
    // kind.
    auto record = DeviceCountries::Of(conn, device);
    if (!record)
        return std::nullopt;
    return record->lookupCountry ? *record->lookupCountry : record->country;
}

// International PayPal needs a known country other than Brazil, so "NONE" is refused as well; the
// remaining kinds, trades included, need "BR".
bool CountryAllows(RedemptionKind kind, const std::optional<std::string>& country) {
    if (!country)
        return false;
    if (kind == RedemptionKind::PaypalInternational)
        return *country != "BR" && *country != "NONE";
    return *country == "BR";
}

// Two requests share a digest when kind, amount, product and all form values agree in the same
// order. The device is not part of the text, so RecentTwin has to filter by it. A request without
// a product counts as product 0.
std::string Digest(const RedemptionAsk& ask) {
    std::string text = std::string(RedemptionStates::Name(ask.kind)) + "\n" + std::to_string(ask.amount) +
                       "\n" + std::to_string(ask.productId.value_or(0));
    for (const auto& [name, value] : ask.form)
        text += "\n" + name + "=" + value;
    return PackDigest::Sha256Hex(text);
}

Acceptance Refuse(Refusal refusal, std::string error) {
    Acceptance a;
    a.refusal = refusal;
    a.error = std::move(error);
    return a;
}

} // namespace

const char* RefusalCode(Refusal refusal) {
    switch (refusal) {
    case Refusal::None:
        return "accepted";
    case Refusal::NoConfirmedEmail:
        return "email_not_confirmed";
    case Refusal::CountryNotAllowed:
        return "country_not_allowed";
    case Refusal::AmountNotOffered:
        return "amount_not_offered";
    case Refusal::PixBlocked:
        return "pix_blocked";
    case Refusal::RepeatedRequest:
        return "repeated_request";
    case Refusal::ShortBalance:
        return "short_balance";
    case Refusal::MoneyMismatch:
        return "money_mismatch";
    }
    return "refused";
}

// Looks for the request that decides in a fixed order: an open one, then the latest payment, then
// the latest of any status. The order matters, because an open request blocks even when an older
// payment's interval has long passed.
PixAvailability Pix(SqlConnection& conn, const Catalogue& catalogue, const std::string& device) {
    PixAvailability result;
    SqlRows open =
        conn.Query("SELECT status, created_at FROM redemptions WHERE device_id = $1 AND kind = 'pix' "
                   "AND status IN ('pending', 'approved') ORDER BY id DESC LIMIT 1",
                   {device});
    if (!open.empty()) {
        result = {false, open[0].Text(0), open[0].Int(1)};
        return result;
    }
    SqlRows paid =
        conn.Query("SELECT r.updated_at FROM redemptions r WHERE r.device_id = $1 AND r.kind = 'pix' "
                   "AND r.status = 'paid' ORDER BY r.updated_at DESC LIMIT 1",
                   {device});
    if (!paid.empty()) {
        // Paid is a final status, so updated_at still holds the moment of payment.
        const int64_t paidAt = paid[0].Int(0);
        result.status = "paid";
        result.dateMs = paidAt;
        // The interval counts in full days of 86,400,000 ms from the payment, not in calendar
        // days, and its last moment already allows a new Pix. With an interval of 2 days, a
        // payment at time t frees the device at t + 172,800,000.
        result.available = Clock::NowMs() >= paidAt + catalogue.pixIntervalDays * kDayMs;
        return result;
    }
    // Only rejected requests can be left here. The newest is reported for its status and date, but
    // available keeps its default of true, so a rejection does not block a new Pix.
    SqlRows last =
        conn.Query("SELECT status, created_at FROM redemptions WHERE device_id = $1 AND kind = 'pix' "
                   "ORDER BY id DESC LIMIT 1",
                   {device});
    if (!last.empty()) {
        result.status = last[0].Text(0);
        result.dateMs = last[0].Int(1);
    }
    return result;
}

// Call it inside a write transaction and roll back if it throws. A refusal comes back as a value
// with a code and a text, while an exception means that a record was written without its debit.
Acceptance Accept(SqlConnection& conn, const RedeemSettings& settings, const RedemptionAsk& ask) {
    const Catalogue& catalogue = settings.catalogue;
    if (!settings.confirmedEmail(conn, ask.device))
        return Refuse(Refusal::NoConfirmedEmail, "the device has no confirmed e-mail address");
    if (!CountryAllows(ask.kind, RecordedCountry(conn, ask.device)))
        return Refuse(Refusal::CountryNotAllowed, std::string("the device's country does not allow a ") +
                                                      RedemptionStates::Name(ask.kind) + " redemption");
    if (ask.kind == RedemptionKind::Product) {
        // A missing product id and an unknown one are refused alike, and the price must match
        // exactly, so a client with an outdated price list is refused instead of charged another
        // amount.
        const CatalogueProduct* product = ask.productId ? catalogue.Product(*ask.productId) : nullptr;
        if (!product)
            return Refuse(Refusal::AmountNotOffered,
                          "no product " + std::to_string(ask.productId.value_or(0)));
        if (product->points != ask.amount)
            return Refuse(Refusal::AmountNotOffered, "product " + std::to_string(product->id) + " costs " +
                                                         std::to_string(product->points) + " points, not " +
                                                         std::to_string(ask.amount));
    } else if (ask.kind != RedemptionKind::Trade && !catalogue.Offers(ask.amount)) {
        // Trades are left out of this check because their amount is in centavos and is compared
        // with the money balance further down.
        return Refuse(Refusal::AmountNotOffered,
                      std::to_string(ask.amount) + " points is not an amount offered");
    }
    if (ask.kind == RedemptionKind::Pix) {
        PixAvailability pix = Pix(conn, catalogue, ask.device);
        if (!pix.available)
            return Refuse(Refusal::PixBlocked,
                          "a new Pix is not allowed yet (last request " + pix.status + ")");
    }
    // One money withdrawal open at a time: the next waits until the operator paid or rejected it.
    if (ask.kind == RedemptionKind::Trade &&
        !conn.Query("SELECT id FROM redemptions WHERE device_id = $1 AND kind = 'trade' AND status IN "
                    "('pending', 'approved') LIMIT 1",
                    {ask.device})
             .empty())
        return Refuse(Refusal::PixBlocked, "a money withdrawal of the device is still open");
    // The digest is computed once, for the search for a twin and for the new record, so that the
    // next identical request finds this one.
    const std::string digest = Digest(ask);
    const int64_t now = Clock::NowMs();
    // The window is given in seconds and the clock in milliseconds: a window of 60 looks back
    // 60,000 ms. The status of the earlier request plays no part, so a rejected one counts as
    // well.
    if (Redemptions::RecentTwin(conn, ask.device, ask.kind, digest,
                                now - catalogue.repeatWindowSeconds * 1000))
        return Refuse(Refusal::RepeatedRequest, "the same request was just accepted");

    if (ask.kind == RedemptionKind::Trade) {
        // Money still owed has to be credited before the balance is read, or the withdrawal would
        // be compared with too small a sum. The refusals below come after this write, so what it
        // credited remains in the caller's transaction.
        settings.settleMoney(conn, ask.device);
        const int64_t available = MoneyAccounts::Balance(conn, ask.device);
        // The test for zero comes first because a request for 0 would otherwise equal an empty
        // account and pass.
        if (available == 0 || ask.amount != available)
            return Refuse(Refusal::MoneyMismatch, "the withdrawal must be the whole money available (" +
                                                      MoneyAccounts::FormatCentavos(available) + ")");
        const int64_t minimum = settings.tradeMinimum(conn);
        if (available < minimum)
            return Refuse(Refusal::ShortBalance,
                          "a money withdrawal needs at least " + MoneyAccounts::FormatCentavos(minimum));
        Acceptance accepted;
        // The record comes first because the money movement carries its id, which ties the two
        // together for later checks.
        accepted.id =
            Redemptions::Insert(conn, ask.device, ask.kind, ask.amount, std::nullopt, ask.form, digest);
        MoneyAccounts::Move(conn, ask.device, -ask.amount, "trade", accepted.id);
        accepted.balance = Ledger::BalanceBeforeAdjustments(conn, ask.device);
        return accepted;
    }

    auto device = Ledger::Device(conn, ask.device);
    // A balance equal to the amount is enough, so a device can spend its last point.
    if (!device || device->balance < ask.amount)
        return Refuse(Refusal::ShortBalance, "insufficient balance");
    Acceptance accepted;
    // Insert comes before the debit because the debit's ledger type is made from the new id:
    // record 42 is debited as "redeem_42".
    accepted.id =
        Redemptions::Insert(conn, ask.device, ask.kind, ask.amount, ask.productId, ask.form, digest);
    LedgerResult debit = Ledger::BookServerEntry(conn, ask.device, Redemptions::DebitType(accepted.id),
                                                 -ask.amount, "", /*tellDevice=*/false);
    // The record is already inserted here, so returning a refusal would leave it behind without a
    // debit. The exception tells the caller to undo the whole transaction.
    if (debit.outcome != LedgerOutcome::Booked)
        throw SqlError("the debit of redemption " + std::to_string(accepted.id) +
                           " was not booked: " + debit.error,
                       false);
    // Without this link MatchEcho would not find the record, and the client's entry for it would
    // stay unmatched.
    Redemptions::SetDebit(conn, accepted.id, debit.entryId);
    accepted.balance = Ledger::BalanceBeforeAdjustments(conn, ask.device);
    return accepted;
}

// Books nothing itself: the server's debit already exists, and this only tells the client which
// amount to apply. An entry that fits no record keeps the default outcome NoMatch and gets an
// error text.
Echo MatchEcho(SqlConnection& conn, const std::string& device, RedemptionKind kind, const std::string& type,
               int64_t requested) {
    Echo echo;
    SqlRows seen =
        conn.Query("SELECT id FROM redemptions WHERE device_id = $1 AND echo_type = $2", {device, type});
    // The repeat test comes before the amount is looked at, so an entry sent twice is answered as
    // a repeat with 0 points whatever amount it carries the second time.
    if (!seen.empty()) {
        echo.outcome = EchoOutcome::Repeat;
        return echo;
    }
    if (requested >= 0) {
        echo.error = "a redemption entry is a negative amount";
        return echo;
    }
    // Records hold positive amounts and the client's entry is negative, so -500 looks for a record
    // of 500. Of two equal redemptions, the one with the lower id is matched first.
    SqlRows match =
        conn.Query("SELECT id, amount FROM redemptions WHERE device_id = $1 AND kind = $2 AND amount = $3 "
                   "AND echo_type IS NULL AND debit_ledger_id IS NOT NULL ORDER BY id LIMIT 1",
                   {device, std::string(RedemptionStates::Name(kind)), -requested});
    if (match.empty()) {
        echo.error = "no accepted " + std::string(RedemptionStates::Name(kind)) + " redemption of " +
                     std::to_string(-requested) + " points waits for this entry";
        return echo;
    }
    // Storing the type takes the record out of later matches and makes the same type a repeat next
    // time.
    conn.Exec("UPDATE redemptions SET echo_type = $2 WHERE id = $1", {match[0].Int(0), type});
    echo.outcome = EchoOutcome::Matched;
    echo.points = -match[0].Int(1);
    return echo;
}

} // namespace Server::RedemptionRequests
