#include "server/remote/PushMessages.h"

#include "server/clock/Clock.h"
#include "server/remote/PushDevices.h"
#include "server/store/SqlConnection.h"

#include <stdexcept>

namespace Server::PushMessages {

namespace {

constexpr const char* kColumns = "SELECT id, device_id, title, body, created_at, seen_at FROM push_messages";

PushMessage FromRow(const SqlRow& row) {
    return {row.Int(0), row.Text(1), row.Text(2), row.Text(3), row.Int(4), row.OptionalInt(5)};
}

std::string CheckText(const char* what, const std::string& text, size_t cap) {
    if (text.empty())
        return std::string("the ") + what + " is empty";
    if (text.size() > cap)
        return std::string("the ") + what + " has " + std::to_string(text.size()) + " bytes, at most " +
               std::to_string(cap) + " are shown";
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f)
            return std::string("the ") + what + " holds a control character";
        if (c == '<' || c == '>')
            return std::string("the ") + what +
                   " holds markup ('<' or '>'), which is shown as plain text only";
    }
    return {};
}

} // namespace

std::string Check(const std::string& title, const std::string& body) {
    if (std::string error = CheckText("title", title, kMaxTitleBytes); !error.empty())
        return error;
    return CheckText("body", body, kMaxBodyBytes);
}

int64_t Send(SqlConnection& conn, const std::string& device, const std::string& title,
             const std::string& body) {
    if (std::string error = Check(title, body); !error.empty())
        throw std::invalid_argument(error);
    if (!PushDevices::Get(conn, device))
        throw std::invalid_argument("no device '" + device + "' is registered with the push service");
    SqlRows rows = conn.Query("INSERT INTO push_messages (device_id, title, body, created_at) "
                              "VALUES ($1, $2, $3, $4) RETURNING id",
                              {device, title, body, Clock::NowMs()});
    return rows.at(0).Int(0);
}

int64_t SendAll(SqlConnection& conn, const std::string& title, const std::string& body) {
    if (std::string error = Check(title, body); !error.empty())
        throw std::invalid_argument(error);
    int64_t sent = 0;
    for (const PushDevice& device : PushDevices::List(conn)) {
        Send(conn, device.device, title, body);
        ++sent;
    }
    return sent;
}

std::vector<PushMessage> Pending(SqlConnection& conn, const std::string& device) {
    std::vector<PushMessage> out;
    for (const SqlRow& row : conn.Query(
             std::string(kColumns) + " WHERE device_id = $1 AND seen_at IS NULL ORDER BY id", {device}))
        out.push_back(FromRow(row));
    return out;
}

bool MarkSeen(SqlConnection& conn, const std::string& device, int64_t id) {
    SqlRows rows = conn.Query(std::string(kColumns) + " WHERE id = $1 AND device_id = $2", {id, device});
    if (rows.empty())
        return false;
    conn.Exec("UPDATE push_messages SET seen_at = $1 WHERE id = $2 AND seen_at IS NULL",
              {Clock::NowMs(), id});
    return true;
}

std::vector<PushMessage> List(SqlConnection& conn, const std::optional<std::string>& device) {
    std::vector<PushMessage> out;
    SqlRows rows =
        device ? conn.Query(std::string(kColumns) + " WHERE device_id = $1 ORDER BY id DESC", {*device})
               : conn.Query(std::string(kColumns) + " ORDER BY id DESC");
    for (const SqlRow& row : rows)
        out.push_back(FromRow(row));
    return out;
}

} // namespace Server::PushMessages
