/*
 * Stores redemptions and their history, changes their status and checks them against the points
 * ledger and the money accounts. Insert writes a pending record with its first event, and SetDebit
 * links the debit booked after it. Change later moves the record along the status table, gives the
 * amount back on a rejection and adds an event. Record, refund and event are written by separate
 * statements, so they hold together only inside the caller's transaction. Inconsistencies looks
 * for records where those parts disagree.
 */
#include "server/redeem/Redemptions.h"

#include "server/clock/Clock.h"
#include "server/ledger/Ledger.h"
#include "server/redeem/MoneyAccounts.h"
#include "server/redeem/RedemptionForms.h"
#include "server/store/SqlConnection.h"

#include <nlohmann/json.hpp>

namespace Server::Redemptions {

namespace {

using nlohmann::ordered_json;

// ToRedemption reads these columns by position, so a column added or moved here must be changed
// there too.
const char* kColumns = "id, device_id, kind, amount, product_id, form, status, debit_ledger_id, "
                       "refund_ledger_id, echo_type, reference, created_at, updated_at";

// The ordered JSON type keeps the fields in form order, where the plain one would sort them by
// name. dump() throws on text that is not valid UTF-8, and in Insert that happens before the row
// is written.
std::string FormText(const RedemptionForm& form) {
    ordered_json j = ordered_json::object();
    for (const auto& [name, value] : form)
        j[name] = value;
    return j.dump();
}

RedemptionForm ParseForm(const std::string& text) {
    RedemptionForm form;
    // With exceptions turned off, text that does not parse gives a discarded value, which is no
    // object, so the form comes back empty and the rest of the record can still be read.
    ordered_json j = ordered_json::parse(text, nullptr, false);
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it)
            form.emplace_back(it.key(), it.value().is_string() ? it.value().get<std::string>() : "");
    return form;
}

Redemption ToRedemption(const SqlRow& row) {
    Redemption r;
    r.id = row.Int(0);
    r.device = row.Text(1);
    // A kind name that is not known reads as Pix, and likewise an unknown status below reads as
    // Pending.
    r.kind = RedemptionStates::ParseKind(row.Text(2)).value_or(RedemptionKind::Pix);
    r.amount = row.Int(3);
    r.productId = row.OptionalInt(4);
    r.form = ParseForm(row.Text(5));
    r.status = RedemptionStates::ParseStatus(row.Text(6)).value_or(RedemptionStatus::Pending);
    r.debitLedgerId = row.OptionalInt(7);
    r.refundLedgerId = row.OptionalInt(8);
    r.echoType = row.Text(9);
    r.reference = row.Text(10);
    r.createdAtMs = row.Int(11);
    r.updatedAtMs = row.Int(12);
    return r;
}

// The creation event has no earlier status and stores NULL for it; an empty reason is stored as
// NULL too. The time is passed in so that the event carries the same moment as the change it
// describes.
void AddEvent(SqlConnection& conn, int64_t id, std::optional<RedemptionStatus> from, RedemptionStatus to,
              const std::string& actor, const std::string& reason, int64_t now) {
    conn.Exec(
        "INSERT INTO redemption_events (redemption_id, from_status, to_status, actor, reason, created_at) "
        "VALUES ($1, $2, $3, $4, $5, $6)",
        {id, from ? SqlValue{std::string(RedemptionStates::Name(*from))} : SqlValue{nullptr},
         std::string(RedemptionStates::Name(to)), actor,
         reason.empty() ? SqlValue{nullptr} : SqlValue{reason}, now});
}

} // namespace

// The statement reads the id back out of this text and the consistency queries build the same text
// in SQL, so all three must change together. The same holds for the refund type.
std::string DebitType(int64_t id) {
    return "redeem_" + std::to_string(id);
}

std::string RefundType(int64_t id) {
    return "refund_" + std::to_string(id);
}

// Trades are counted in centavos and live in the money accounts, so a rejection must not return
// them as points.
bool PaysInPoints(RedemptionKind kind) {
    return kind != RedemptionKind::Trade;
}

// Writes the record alone and takes nothing from a balance: the caller has to book the debit or
// move the money in the same transaction. Both timestamps come from one clock reading, $7 used
// twice, and the first event shares it.
int64_t Insert(SqlConnection& conn, const std::string& device, RedemptionKind kind, int64_t amount,
               std::optional<int64_t> productId, const RedemptionForm& form, const std::string& digest) {
    const int64_t now = Clock::NowMs();
    int64_t id =
        conn.Query("INSERT INTO redemptions (device_id, kind, amount, product_id, form, form_digest, "
                   "status, created_at, updated_at) VALUES ($1, $2, $3, $4, $5, $6, 'pending', $7, $7) "
                   "RETURNING id",
                   {device, std::string(RedemptionStates::Name(kind)), amount,
                    productId ? SqlValue{*productId} : SqlValue{nullptr}, FormText(form), digest, now})
            .at(0)
            .Int(0);
    AddEvent(conn, id, std::nullopt, RedemptionStatus::Pending, "device", "", now);
    return id;
}

// Leaves updated_at alone, because linking the debit is not a status change.
void SetDebit(SqlConnection& conn, int64_t id, int64_t ledgerId) {
    conn.Exec("UPDATE redemptions SET debit_ledger_id = $2 WHERE id = $1", {id, ledgerId});
}

// Unlike List, this also loads the history, oldest event first, at the cost of a second query.
std::optional<Redemption> Get(SqlConnection& conn, int64_t id) {
    SqlRows rows = conn.Query(std::string("SELECT ") + kColumns + " FROM redemptions WHERE id = $1", {id});
    if (rows.empty())
        return std::nullopt;
    Redemption r = ToRedemption(rows[0]);
    for (const SqlRow& row :
         conn.Query("SELECT from_status, to_status, actor, reason, created_at FROM redemption_events "
                    "WHERE redemption_id = $1 ORDER BY id",
                    {id})) {
        RedemptionEvent e;
        // NULL marks the event that created the record, so its earlier status is left unset.
        if (!row.IsNull(0))
            e.from = RedemptionStates::ParseStatus(row.Text(0));
        e.to = RedemptionStates::ParseStatus(row.Text(1)).value_or(RedemptionStatus::Pending);
        e.actor = row.Text(2);
        e.reason = row.Text(3);
        e.atMs = row.Int(4);
        r.history.push_back(std::move(e));
    }
    return r;
}

std::vector<Redemption> List(SqlConnection& conn, const RedemptionFilter& filter) {
    // The condition 1 = 1 is true for every row and lets each filter be appended with " AND",
    // whether or not another came before it.
    std::string sql = std::string("SELECT ") + kColumns + " FROM redemptions WHERE 1 = 1";
    std::vector<SqlValue> params;
    auto add = [&](const char* column, std::string value) {
        // The value is added first, so the size of the list is its placeholder number. With a
        // status and a device given, the text ends up with status = $1, device_id = $2 and LIMIT
        // $3.
        params.emplace_back(std::move(value));
        sql += std::string(" AND ") + column + " = $" + std::to_string(params.size());
    };
    if (filter.status)
        add("status", RedemptionStates::Name(*filter.status));
    if (filter.kind)
        add("kind", RedemptionStates::Name(*filter.kind));
    if (filter.device)
        add("device_id", *filter.device);
    params.emplace_back(filter.limit);
    sql += " ORDER BY id DESC LIMIT $" + std::to_string(params.size());
    std::vector<Redemption> list;
    for (const SqlRow& row : conn.Query(sql, params))
        list.push_back(ToRedemption(row));
    return list;
}

// A step that is not allowed, an unknown id and a lost race return changed unset with an error
// text, before anything has been written. After that point the refund, the event and the new
// status belong together, so a failure there needs a rollback of the caller's transaction.
StatusChange Change(SqlConnection& conn, int64_t id, RedemptionAction action, const std::string& actor,
                    const std::string& reason, const std::string& reference) {
    StatusChange result;
    SqlRows rows = conn.Query(
        std::string("SELECT ") + kColumns + " FROM redemptions WHERE id = $1" + conn.ForUpdate(), {id});
    if (rows.empty()) {
        result.error = "no redemption " + std::to_string(id);
        return result;
    }
    Redemption r = ToRedemption(rows[0]);
    // Paying a pending record has no step in the table, so redemption 7 would answer "redemption 7
    // is pending: it cannot be paid".
    auto next = RedemptionStates::Next(r.status, action);
    if (!next) {
        result.error = "redemption " + std::to_string(id) + " is " + RedemptionStates::Name(r.status) +
                       ": it cannot be " +
                       (action == RedemptionAction::Approve  ? "approved"
                        : action == RedemptionAction::Reject ? "rejected"
                                                             : "paid");
        return result;
    }
    const int64_t now = Clock::NowMs();
    // The status read above is the condition of the write, so no second writer can move it from under us.
    SqlRows updated =
        conn.Query("UPDATE redemptions SET status = $2, updated_at = $3, reference = CASE WHEN $4 = '' "
                   "THEN reference ELSE $4 END WHERE id = $1 AND status = $5 RETURNING id",
                   {id, std::string(RedemptionStates::Name(*next)), now, reference,
                    std::string(RedemptionStates::Name(r.status))});
    if (updated.empty()) {
        result.error = "redemption " + std::to_string(id) + " was changed by someone else meanwhile";
        return result;
    }
    // The amount was taken when the request was accepted, so a rejection returns it in full,
    // whether the record was pending or approved.
    if (*next == RedemptionStatus::Rejected) {
        if (PaysInPoints(r.kind)) {
            // Its type is once per device in the ledger: however many rejects get here, one refund.
            LedgerResult refund = Ledger::BookServerEntry(conn, r.device, RefundType(id), r.amount, reason,
                                                          /*tellDevice=*/true);
            // The link is written only when this call booked the refund, since only then is there
            // a new entry to point to.
            if (refund.outcome == LedgerOutcome::Booked)
                conn.Exec("UPDATE redemptions SET refund_ledger_id = $2 WHERE id = $1", {id, refund.entryId});
        } else {
            // Accept moved the negative amount under the type "trade"; this puts the same amount
            // back, and the shared redemption id lets the consistency check compare the two.
            MoneyAccounts::Move(conn, r.device, r.amount, "trade_refund", id, reason);
        }
    }
    AddEvent(conn, id, r.status, *next, actor, reason, now);
    result.changed = true;
    // The record is read again after the event is added, so the caller gets the new status, the
    // refund link and the full history.
    result.record = Get(conn, id);
    return result;
}

// Adds a row on every call, so the same actor revealing a form twice counts twice in RevealCount.
void NoteReveal(SqlConnection& conn, int64_t id, const std::string& actor) {
    conn.Exec("INSERT INTO redemption_reveals (redemption_id, actor, created_at) VALUES ($1, $2, $3)",
              {id, actor, Clock::NowMs()});
}

int64_t RevealCount(SqlConnection& conn, int64_t id) {
    return conn.Query("SELECT COUNT(*) FROM redemption_reveals WHERE redemption_id = $1", {id}).at(0).Int(0);
}

// Field names and their order stay as they are; only the values are masked, and the stored form is
// not touched.
RedemptionForm MaskedForm(const RedemptionForm& form) {
    RedemptionForm masked;
    for (const auto& [name, value] : form)
        masked.emplace_back(name, RedemptionForms::Mask(name, value));
    return masked;
}

// Only reads, and returns one line of text for each problem found. A record can appear under more
// than one heading, as the checks are independent of each other.
std::vector<std::string> Inconsistencies(SqlConnection& conn) {
    std::vector<std::string> problems;
    // Below schema version 7 nothing is checked, so an empty list can also mean that the checks
    // did not run.
    if (conn.Query("SELECT COUNT(*) FROM schema_version WHERE version >= 7").at(0).Int(0) == 0)
        return problems;
    // Every query passed in must select the value that identifies the problem as its first column;
    // redemption 42 then gives "redemption without its one debit: 42".
    auto add = [&](const std::string& sql, const std::string& what) {
        for (const SqlRow& row : conn.Query(sql))
            problems.push_back(what + " " + row.Text(0));
    };
    // Each points record has exactly its debit; each debit of the server names a record of its device.
    add("SELECT r.id FROM redemptions r WHERE r.kind <> 'trade' AND (SELECT COUNT(*) FROM ledger l WHERE "
        "l.device_id = r.device_id AND l.type = 'redeem_' || r.id AND l.booked = -r.amount) <> 1 ORDER BY "
        "r.id",
        "redemption without its one debit:");
    // The opposite direction of the query above. SUBSTR compares the seven characters of "redeem_"
    // literally, whereas LIKE would take the underscore as a wildcard. A debit that names a trade
    // is reported as well, since trades have no debit in the points ledger.
    add("SELECT l.type FROM ledger l WHERE l.source = 'server' AND SUBSTR(l.type, 1, 7) = 'redeem_' AND NOT "
        "EXISTS (SELECT 1 FROM redemptions r WHERE 'redeem_' || r.id = l.type AND r.device_id = l.device_id "
        "AND "
        "r.kind <> 'trade') ORDER BY l.id",
        "debit without its redemption:");
    // A rejected points record has one refund of its amount; no other record has any.
    add("SELECT r.id FROM redemptions r WHERE r.kind <> 'trade' AND (SELECT COUNT(*) FROM ledger l WHERE "
        "l.device_id = r.device_id AND l.type = 'refund_' || r.id AND l.booked = r.amount) <> CASE WHEN "
        "r.status = 'rejected' THEN 1 ELSE 0 END ORDER BY r.id",
        "redemption whose refund is missing or wrong:");
    // Withdrawals are stored as negative centavos, so the first sum is negated: a trade of 1500
    // has an entry of -1500 and compares 1500 with 1500. The refunds must add up to 1500 if it was
    // rejected and to 0 otherwise. COALESCE turns a missing entry into 0, as a comparison with
    // NULL would hide the row.
    add("SELECT r.id FROM redemptions r WHERE r.kind = 'trade' AND ((SELECT COALESCE(SUM(-m.centavos), 0) "
        "FROM "
        "money_entries m WHERE m.redemption_id = r.id AND m.type = 'trade') <> r.amount OR (SELECT "
        "COALESCE(SUM(m.centavos), 0) FROM money_entries m WHERE m.redemption_id = r.id AND m.type = "
        "'trade_refund') <> CASE WHEN r.status = 'rejected' THEN r.amount ELSE 0 END) ORDER BY r.id",
        "trade whose money movements are wrong:");
    // An account's stored total must equal the sum of its entries, and an account without entries
    // must stand at 0.
    add("SELECT a.device_id FROM money_accounts a WHERE a.centavos <> (SELECT COALESCE(SUM(m.centavos), 0) "
        "FROM "
        "money_entries m WHERE m.device_id = a.device_id) ORDER BY a.device_id",
        "money account differs from its entries:");
    return problems;
}

// Gives the newest match created at sinceMs or later, in whatever status it is now. Insert stores
// the digest that is compared here, so both must be given one made in the same way.
std::optional<int64_t> RecentTwin(SqlConnection& conn, const std::string& device, RedemptionKind kind,
                                  const std::string& digest, int64_t sinceMs) {
    SqlRows rows =
        conn.Query("SELECT id FROM redemptions WHERE device_id = $1 AND kind = $2 AND form_digest = $3 "
                   "AND created_at >= $4 ORDER BY id DESC LIMIT 1",
                   {device, std::string(RedemptionStates::Name(kind)), digest, sinceMs});
    if (rows.empty())
        return std::nullopt;
    return rows[0].Int(0);
}

} // namespace Server::Redemptions
