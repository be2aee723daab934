// Accepting a redemption request: every rule that may refuse it (confirmed e-mail, country, price list,
// the Pix block, a repeat, the balance), then the record and its debit in the caller's one transaction, so
// both exist or neither. Also the client's own ledger entry that follows an accepted request.
#pragma once

#include "server/redeem/RedeemSettings.h"
#include "server/redeem/Redemptions.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Server {

enum class Refusal {
    None,
    NoConfirmedEmail,
    CountryNotAllowed,
    AmountNotOffered,
    PixBlocked,
    RepeatedRequest,
    ShortBalance,
    MoneyMismatch,
};

struct RedemptionAsk {
    std::string device;
    RedemptionKind kind = RedemptionKind::Pix;
    int64_t amount = 0; // points; centavos for a trade
    std::optional<int64_t> productId;
    RedemptionForm form; // checked and normalised by RedemptionForms
};

struct Acceptance {
    Refusal refusal = Refusal::None;
    std::string error;
    int64_t id = 0;
    int64_t balance = 0; // the ledger balance after the debit (points kinds)
    bool Accepted() const { return refusal == Refusal::None; }
};

struct PixAvailability {
    bool available = true;
    std::string status;            // of the request that decides, or empty
    std::optional<int64_t> dateMs; // its time (the payment's, for a paid one)
};

enum class EchoOutcome { Matched, Repeat, NoMatch };

struct Echo {
    EchoOutcome outcome = EchoOutcome::NoMatch;
    int64_t points = 0; // the debit the client applies: the record's amount negated, 0 for a repeat
    std::string error;
};

namespace RedemptionRequests {

Acceptance Accept(SqlConnection& conn, const RedeemSettings& settings, const RedemptionAsk& ask);

// The rule "PixCheck" reports and "PixTransfer" enforces: no new Pix while one is open, nor within the
// catalogue's interval after the last payment.
PixAvailability Pix(SqlConnection& conn, const Catalogue& catalogue, const std::string& device);

// The client's "pix_transfer_…", "paypal_…" or "inter_paypal_…" entry: matched to the oldest accepted record
// of that kind and amount it has not matched yet; the same type again is a repeat.
Echo MatchEcho(SqlConnection& conn, const std::string& device, RedemptionKind kind, const std::string& type,
               int64_t requested);

const char* RefusalCode(Refusal refusal);

} // namespace RedemptionRequests

} // namespace Server
