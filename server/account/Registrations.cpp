/*
 * Keeps one registration row per device, with the time its current e-mail was confirmed. Put
 * clears that time and revokes the links to other addresses when the e-mail changes, while Confirm
 * sets it only for the address still stored, so a confirmation does not carry over from one
 * address to the next.
 */
#include "server/account/Registrations.h"

#include "server/account/ConfirmationTokens.h"

namespace Server::Registrations {

namespace {

Registration FromRow(const SqlRow& row) {
    Registration r{row.Text(0), row.Text(1),        row.Text(2), row.Text(3), row.Text(4),
                   row.Text(5), row.OptionalInt(6), row.Int(7),  row.Int(8)};
    return r;
}

// FromRow depends on this order; confirmed_at is the one column it reads as optional, null meaning
// unconfirmed.
const char* kColumns =
    "device_id, name, email, cep, birth_date, gender, confirmed_at, created_at, updated_at";

} // namespace

bool Put(SqlConnection& conn, const Registration& r, int64_t nowMs) {
    // Must come before the UPDATE, which overwrites the old address that the comparison needs.
    auto before = Get(conn, r.device);
    const bool newEmail = !before || before->email != r.email;
    if (!before) {
        conn.Exec("INSERT INTO account_registrations (device_id, name, email, cep, birth_date, gender, "
                  "confirmed_at, created_at, updated_at) VALUES ($1, $2, $3, $4, $5, $6, NULL, $7, $7)",
                  {r.device, r.name, r.email, r.cep, r.birthDate, r.gender, nowMs});
        return true;
    }
    // Leaves confirmed_at and created_at alone, so sending the same e-mail again keeps its
    // confirmation.
    conn.Exec("UPDATE account_registrations SET name = $2, email = $3, cep = $4, birth_date = $5, "
              "gender = $6, updated_at = $7 WHERE device_id = $1",
              {r.device, r.name, r.email, r.cep, r.birthDate, r.gender, nowMs});
    if (newEmail) {
        conn.Exec("UPDATE account_registrations SET confirmed_at = NULL WHERE device_id = $1", {r.device});
        ConfirmationTokens::RevokeOtherAddresses(conn, r.device, r.email, nowMs);
    }
    return newEmail;
}

std::optional<Registration> Get(SqlConnection& conn, const std::string& device) {
    SqlRows rows = conn.Query(
        std::string("SELECT ") + kColumns + " FROM account_registrations WHERE device_id = $1", {device});
    if (rows.empty())
        return std::nullopt;
    return FromRow(rows[0]);
}

bool Confirm(SqlConnection& conn, const std::string& device, const std::string& email, int64_t nowMs) {
    // The conditions sit in the UPDATE itself: an address confirmed earlier matches no row, keeps
    // its first time and returns false.
    SqlRows rows = conn.Query("UPDATE account_registrations SET confirmed_at = $3 "
                              "WHERE device_id = $1 AND email = $2 AND confirmed_at IS NULL RETURNING 1",
                              {device, email, nowMs});
    return !rows.empty();
}

int64_t Count(SqlConnection& conn) {
    return conn.Query("SELECT COUNT(*) FROM account_registrations")[0].Int(0);
}

} // namespace Server::Registrations
