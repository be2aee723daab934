/*
 * Records completed offers as conversions and turns a signed postback into a ledger credit.
 * Convert copies the offer's points and payout into a new row; PostbackFor signs the fields that
 * identify it; AcceptPostback checks the signature, matches the row, books through the ledger and
 * writes the booked amount back. That amount is null until then, and its presence makes a later
 * postback a repeat. LedgerRule decides on an entry of this type from the same stored row.
 */
#include "server/adnet/AdGateWall.h"

#include "common/Hex.h"
#include "server/adnet/Signature.h"
#include "server/clock/Clock.h"
#include "server/ledger/Ledger.h"
#include "server/store/SqlConnection.h"

#include <openssl/rand.h>

namespace Server::AdGateWall {

namespace {

// Row reads these by position, and the prefixes oblige each query to name the conversions table c
// and the offers table o.
constexpr const char* kConversionColumns = "c.tx_id, c.wall_code, c.user_id, c.offer_id, o.title, c.points, "
                                           "c.payout, c.s2, c.s3, c.s4, c.s5, c.booked, "
                                           "c.created_at";

Conversion Row(const SqlRow& r) {
    return {r.Text(0),         r.Text(1), r.Text(2), r.Int(3),
            r.Text(4),         r.Int(5),  r.Int(6),  {r.Text(7), r.Text(8), r.Text(9), r.Text(10)},
            r.OptionalInt(11), r.Int(12)};
}

std::optional<Conversion> FindConversion(SqlConnection& conn, const std::string& txId) {
    // The inner join supplies the title, so a conversion is found only while its offer's row
    // exists.
    SqlRows rows = conn.Query(std::string("SELECT ") + kConversionColumns +
                                  " FROM adgate_conversions c JOIN adgate_offers o ON o.offer_id = c.offer_id"
                                  " WHERE c.tx_id = $1",
                              {txId});
    if (rows.empty())
        return std::nullopt;
    return Row(rows[0]);
}

std::string Field(const std::map<std::string, std::string>& fields, const char* name) {
    // A missing field reads as empty text, so AcceptPostback compares it like a wrong value.
    auto it = fields.find(name);
    return it == fields.end() ? std::string() : it->second;
}

std::string FreshTxId() {
    // Twelve bytes make "tx-" followed by 24 hex digits. A failure throws before Convert has
    // inserted anything.
    std::array<std::uint8_t, 12> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("no random bytes for a transaction id");
    return "tx-" + Common::Hex::Encode(bytes, Common::Hex::Case::Lower);
}

} // namespace

std::vector<Offer> Offers(SqlConnection& conn) {
    std::vector<Offer> out;
    for (const SqlRow& r : conn.Query(
             "SELECT offer_id, title, description, points, payout FROM adgate_offers ORDER BY offer_id"))
        out.push_back({r.Int(0), r.Text(1), r.Text(2), r.Int(3), r.Int(4)});
    return out;
}

std::optional<Offer> FindOffer(SqlConnection& conn, int64_t offerId) {
    for (Offer& o : Offers(conn))
        if (o.offerId == offerId)
            return o;
    return std::nullopt;
}

std::optional<Conversion> Convert(SqlConnection& conn, const std::string& wallCode, const std::string& userId,
                                  int64_t offerId, const std::array<std::string, 4>& subIds) {
    auto offer = FindOffer(conn, offerId);
    if (!offer)
        return std::nullopt;
    const std::string txId = FreshTxId();
    // Points and payout are fixed at this moment, so a later change to the offer does not alter
    // what this conversion credits. booked is left out and starts as null.
    conn.Exec("INSERT INTO adgate_conversions (tx_id, wall_code, user_id, offer_id, points, payout, s2, s3, "
              "s4, s5, "
              "created_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)",
              {txId, wallCode, userId, offerId, offer->points, offer->payout, subIds[0], subIds[1], subIds[2],
               subIds[3], Clock::NowMs()});
    return FindConversion(conn, txId);
}

std::vector<Conversion> Conversions(SqlConnection& conn, const std::string& wallCode,
                                    const std::string& userId) {
    std::vector<Conversion> out;
    // tx_id settles the order of conversions created in the same millisecond.
    for (const SqlRow& r :
         conn.Query(std::string("SELECT ") + kConversionColumns +
                        " FROM adgate_conversions c JOIN adgate_offers o ON o.offer_id = c.offer_id"
                        " WHERE c.wall_code = $1 AND c.user_id = $2 ORDER BY c.created_at DESC, "
                        "c.tx_id",
                    {wallCode, userId}))
        out.push_back(Row(r));
    return out;
}

std::map<std::string, std::string> PostbackFor(std::string_view key, const Conversion& c, int64_t nowMs) {
    // The points travel for the receiver's information; AcceptPostback credits those of the stored
    // row.
    return Signature::Signed(key,
                             {{"tx_id", c.txId},
                              {"user_id", c.userId},
                              {"offer_id", std::to_string(c.offerId)},
                              {"points", std::to_string(c.points)}},
                             nowMs);
}

CallbackOutcome AcceptPostback(SqlConnection& conn, const EntryRules& rules, std::string_view key,
                               const std::map<std::string, std::string>& fields, int64_t nowMs) {
    // Comes before any lookup, so a badly signed request gets the same 403 whether or not its
    // tx_id exists.
    if (std::string error = Signature::CheckCallback(key, fields, nowMs); !error.empty())
        return CallbackOutcome::Refuse(403, error);
    const std::string txId = Field(fields, "tx_id");
    auto conversion = FindConversion(conn, txId);
    // The offer id is compared as text, so "07" does not match offer 7. An unknown transaction and
    // a wrong user or offer share one answer.
    if (!conversion || conversion->userId != Field(fields, "user_id") ||
        std::to_string(conversion->offerId) != Field(fields, "offer_id"))
        return CallbackOutcome::Refuse(404, "no conversion " + txId + " of this user and offer");
    // A repeat is answered with 200 and a credit of 0, without reaching the ledger.
    if (conversion->booked)
        return {CallbackOutcome::Kind::Repeat, 0, 200, {}};
    if (!Ledger::Device(conn, conversion->userId))
        return CallbackOutcome::Refuse(404, "the user is not a device known to this server");
    // The entry's type is the prefix plus the transaction id, as in "adgate_tx-…", and "postback"
    // is the one source LedgerRule accepts.
    LedgerRequest request{conversion->userId, kTypePrefix + txId, conversion->points, "postback", "adgate"};
    LedgerResult booked = Ledger::Book(conn, rules, request);
    if (!booked.Success())
        return CallbackOutcome::Refuse(400, booked.error);
    // Written only after a successful booking: a refused one leaves booked null, so a later
    // postback can try again. The value is the ledger's amount, not the conversion's points.
    conn.Exec("UPDATE adgate_conversions SET booked = $2 WHERE tx_id = $1", {txId, booked.booked});
    return {CallbackOutcome::Kind::Taken, booked.booked, 200, {}};
}

RecordDecision LedgerRule(SqlConnection& conn, const std::string& device, const std::string& suffix,
                          const std::string& source) {
    if (source != "postback")
        return {false, 0, "AdGate conversions are credited only by AdGate's postback"};
    // The suffix is the transaction id that follows the prefix. The amount returned comes from the
    // stored conversion, whatever the request asked for.
    auto conversion = FindConversion(conn, suffix);
    if (!conversion || conversion->userId != device)
        return {false, 0, "no AdGate conversion " + suffix + " for this device"};
    return {true, conversion->points, {}};
}

} // namespace Server::AdGateWall
