// The redemption records: kind, device, amount (points, or centavos for a trade), the form as sent, the
// status and every change of it with time, actor and reason. Operations run inside the caller's write
// transaction; status changes follow RedemptionStates and a reject books the one refund.
#pragma once

#include "server/redeem/RedemptionStates.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Server {

class SqlConnection;

// The form's fields in the order the request named them, each value already checked and normalised.
using RedemptionForm = std::vector<std::pair<std::string, std::string>>;

struct RedemptionEvent {
    std::optional<RedemptionStatus> from;
    RedemptionStatus to = RedemptionStatus::Pending;
    std::string actor, reason;
    int64_t atMs = 0;
};

struct Redemption {
    int64_t id = 0;
    std::string device;
    RedemptionKind kind = RedemptionKind::Pix;
    int64_t amount = 0;
    std::optional<int64_t> productId;
    RedemptionForm form;
    RedemptionStatus status = RedemptionStatus::Pending;
    std::optional<int64_t> debitLedgerId, refundLedgerId;
    std::string echoType, reference;
    int64_t createdAtMs = 0, updatedAtMs = 0;
    std::vector<RedemptionEvent> history; // oldest first; filled by Get
};

struct RedemptionFilter {
    std::optional<RedemptionStatus> status;
    std::optional<RedemptionKind> kind;
    std::optional<std::string> device;
    int64_t limit = 500;
};

struct StatusChange {
    bool changed = false;
    std::string error; // when not changed: why, naming the record and its status
    std::optional<Redemption> record;
};

namespace Redemptions {

// A pending record; the caller books the debit in the same transaction and links it with SetDebit.
int64_t Insert(SqlConnection& conn, const std::string& device, RedemptionKind kind, int64_t amount,
               std::optional<int64_t> productId, const RedemptionForm& form, const std::string& digest);
void SetDebit(SqlConnection& conn, int64_t id, int64_t ledgerId);

std::optional<Redemption> Get(SqlConnection& conn, int64_t id);
std::vector<Redemption> List(SqlConnection& conn, const RedemptionFilter& filter);

// Approve, reject (with its one refund: points back to the ledger, centavos back to the money account) or
// pay. Two operators at once: the second finds the status already changed and is refused with it.
StatusChange Change(SqlConnection& conn, int64_t id, RedemptionAction action, const std::string& actor,
                    const std::string& reason, const std::string& reference = {});

// Notes that the actor saw the record's personal data in the clear.
void NoteReveal(SqlConnection& conn, int64_t id, const std::string& actor);
int64_t RevealCount(SqlConnection& conn, int64_t id);

// The form with each personal value masked.
RedemptionForm MaskedForm(const RedemptionForm& form);

// The newest record of the device of that kind made after sinceMs with this digest, if any.
std::optional<int64_t> RecentTwin(SqlConnection& conn, const std::string& device, RedemptionKind kind,
                                  const std::string& digest, int64_t sinceMs);

// What breaks the redemption rules in the stored data (must always be empty): a record without its debit, a
// debit without its record, a refund missing, repeated or not of a rejected record, a money account that
// differs from its entries. Nothing on a database from before the redemption tables.
std::vector<std::string> Inconsistencies(SqlConnection& conn);

// The ledger types of a record's debit and refund.
std::string DebitType(int64_t id);
std::string RefundType(int64_t id);

// The points a refund gives back: the record's amount for point kinds, 0 for a trade (centavos).
bool PaysInPoints(RedemptionKind kind);

} // namespace Redemptions

} // namespace Server
