/*
 * Stores mails as rows of account_outbox on the caller's connection and reads them back for
 * listing, lookup and counting. The reads that return whole mails share one column list and one
 * row mapping. Registering compares the two counts with its daily caps, so each row Send adds
 * weighs on later mails.
 */
#include "server/account/OutboxMailer.h"

namespace Server {

namespace {

// FromRow reads these by position, so a column added or moved here changes its indexes too.
const char* kColumns = "id, device_id, to_address, subject, body, link, created_at";

StoredMail FromRow(const SqlRow& row) {
    // created_at fills both times, because Send stores the mail's atMs in that column.
    return StoredMail{row.Int(0),
                      Mail{row.Text(1), row.Text(2), row.Text(3), row.Text(4), row.Text(5), row.Int(6)},
                      row.Int(6)};
}

} // namespace

int64_t OutboxMailer::Send(SqlConnection& conn, const Mail& mail) {
    SqlRows rows = conn.Query("INSERT INTO account_outbox (device_id, to_address, subject, body, link, "
                              "created_at) VALUES ($1, $2, $3, $4, $5, $6) RETURNING id",
                              {mail.device, mail.to, mail.subject, mail.body, mail.link, mail.atMs});
    return rows.at(0).Int(0);
}

std::vector<StoredMail> OutboxMailer::List(SqlConnection& conn, const std::optional<std::string>& to,
                                           int64_t limit) {
    // The address must match exactly here, letter case included, unlike in CountTo.
    SqlRows rows =
        to ? conn.Query(std::string("SELECT ") + kColumns +
                            " FROM account_outbox WHERE to_address = $1 ORDER BY id DESC LIMIT $2",
                        {*to, limit})
           : conn.Query(std::string("SELECT ") + kColumns + " FROM account_outbox ORDER BY id DESC LIMIT $1",
                        {limit});
    std::vector<StoredMail> out;
    for (const SqlRow& row : rows)
        out.push_back(FromRow(row));
    return out;
}

std::optional<StoredMail> OutboxMailer::Get(SqlConnection& conn, int64_t id) {
    SqlRows rows = conn.Query(std::string("SELECT ") + kColumns + " FROM account_outbox WHERE id = $1", {id});
    if (rows.empty())
        return std::nullopt;
    return FromRow(rows[0]);
}

int64_t OutboxMailer::CountTo(SqlConnection& conn, const std::string& to, int64_t sinceMs) {
    return conn
        .Query("SELECT COUNT(*) FROM account_outbox WHERE LOWER(to_address) = LOWER($1) AND created_at >= $2",
               {to, sinceMs})
        .at(0)
        .Int(0);
}

int64_t OutboxMailer::CountFor(SqlConnection& conn, const std::string& device, int64_t sinceMs) {
    return conn
        .Query("SELECT COUNT(*) FROM account_outbox WHERE device_id = $1 AND created_at >= $2",
               {device, sinceMs})
        .at(0)
        .Int(0);
}

} // namespace Server
