/*
 * Keeps the daily challenges and what each device did with them. Add stores checked terms for a
 * day, Serve hands the day's challenge to a device and notes that it did, and Answer records a
 * reply. The tables of serves and answers link the steps: Answer takes only a challenge that was
 * served to that device, and Serve no longer offers one the device has answered. Remove only marks
 * a row, so old challenges can still be listed. No function here begins or commits a transaction;
 * that is left to the caller.
 */
#include "server/events/Challenges.h"

#include "server/store/SqlConnection.h"

#include <stdexcept>

namespace Server::Challenges {

namespace {

// InfoOf reads these columns by position, so a change here needs the same change there. The two
// counts refer to the alias c, which a query using this list must give to the challenges table.
constexpr const char* kColumns = "id, day, title, description, points, url, removed, "
                                 "(SELECT COUNT(*) FROM challenge_serves s WHERE s.challenge_id = c.id), "
                                 "(SELECT COUNT(*) FROM challenge_answers a WHERE a.challenge_id = c.id)";

ChallengeInfo InfoOf(const SqlRow& row) {
    return ChallengeInfo{row.Int(0),
                         {row.Int(1), row.Text(2), row.Text(3), row.Int(4), row.Text(5)},
                         row.Int(6) != 0,
                         row.Int(7),
                         row.Int(8)};
}

// The limit counts bytes, not letters: "ção" takes 5 bytes in UTF-8. Line feeds may be used, but
// tabs and carriage returns are refused.
std::string TextProblem(const std::string& what, const std::string& text, size_t maxLength) {
    if (text.empty())
        return "the " + what + " is empty";
    if (text.size() > maxLength)
        return "the " + what + " is " + std::to_string(text.size()) + " bytes long, at most " +
               std::to_string(maxLength) + " are allowed";
    // Read as unsigned so that the bytes of accented letters count as 0x80 and up; as negative
    // values they would fall below 0x20 and be refused.
    for (unsigned char c : text)
        if ((c < 0x20 && c != '\n') || c == 0x7f)
            return "the " + what + " holds a control character";
    return {};
}

// The game opens the link in the player's browser: https, or http to this machine for local play.
std::string UrlProblem(const std::string& url) {
    if (url.size() > kMaxUrlLength)
        return "the url is " + std::to_string(url.size()) + " bytes long, at most " +
               std::to_string(kMaxUrlLength) + " are allowed";
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f)
            return "the url holds a space, a control or a non-ASCII character";
    auto hostAfter = [&url](size_t schemeLength) {
        std::string rest = url.substr(schemeLength);
        return rest.substr(0, rest.find_first_of("/?#"));
    };
    if (url.starts_with("https://")) {
        if (hostAfter(8).empty() || hostAfter(8).find('@') != std::string::npos)
            return "the url '" + url + "' names no plain host";
        return {};
    }
    if (url.starts_with("http://")) {
        const std::string host = hostAfter(7);
        if (host == "127.0.0.1" || host.starts_with("127.0.0.1:") || host == "localhost" ||
            host.starts_with("localhost:") || host == "[::1]" || host.starts_with("[::1]:"))
            return {};
        return "the url '" + url +
               "' is http to another machine: only https, or http to the loopback address";
    }
    return "the url '" + url + "' is not https";
}

} // namespace

// Returns the first problem found, or an empty text when there is none. Points of at least 1
// matter to Answer, where 0 means that the player declined.
std::string Problem(const ChallengeTerms& terms) {
    if (std::string p = TextProblem("title", terms.title, kMaxTitleLength); !p.empty())
        return p;
    if (std::string p = TextProblem("description", terms.description, kMaxDescriptionLength); !p.empty())
        return p;
    if (terms.points < 1 || terms.points > kMaxPoints)
        return "the points are " + std::to_string(terms.points) + ", a challenge pays 1 to " +
               std::to_string(kMaxPoints);
    return UrlProblem(terms.url);
}

int64_t Add(SqlConnection& conn, const ChallengeTerms& terms, int64_t nowMs) {
    // Both refusals are thrown before the insert, so a caller that catches one knows that no row
    // was added.
    if (std::string problem = Problem(terms); !problem.empty())
        throw std::invalid_argument(problem);
    // Removed challenges do not count, so a day can be filled again after a removal. Serve relies
    // on there being one active row per day, as it takes the first it finds.
    if (!conn.Query("SELECT id FROM challenges WHERE day = $1 AND removed = 0", {terms.day}).empty())
        throw std::invalid_argument("that date already has a challenge: remove it first");
    return conn
        .Query(
            "INSERT INTO challenges (day, title, description, points, url, created_at) VALUES ($1, $2, $3, "
            "$4, $5, $6) RETURNING id",
            {terms.day, terms.title, terms.description, terms.points, terms.url, nowMs})
        .at(0)
        .Int(0);
}

// Includes removed challenges; the caller tells them apart by the removed flag.
std::vector<ChallengeInfo> List(SqlConnection& conn) {
    std::vector<ChallengeInfo> all;
    for (const SqlRow& row :
         conn.Query(std::string("SELECT ") + kColumns + " FROM challenges c ORDER BY day, id"))
        all.push_back(InfoOf(row));
    return all;
}

std::optional<ChallengeInfo> Find(SqlConnection& conn, int64_t id) {
    SqlRows rows = conn.Query(std::string("SELECT ") + kColumns + " FROM challenges c WHERE id = $1", {id});
    if (rows.empty())
        return std::nullopt;
    return InfoOf(rows[0]);
}

bool Remove(SqlConnection& conn, int64_t id) {
    // False covers both an unknown id and a challenge removed before, so a second call changes
    // nothing.
    if (conn.Query("SELECT 1 FROM challenges WHERE id = $1 AND removed = 0", {id}).empty())
        return false;
    // The row stays so that its serves and answers still have a challenge to belong to, and so
    // that Answer can call it withdrawn.
    conn.Exec("UPDATE challenges SET removed = 1 WHERE id = $1", {id});
    return true;
}

std::vector<ChallengeAnswer> Answers(SqlConnection& conn, int64_t id) {
    std::vector<ChallengeAnswer> all;
    // The device id settles the order of answers given in the same millisecond. An unknown id
    // gives an empty list.
    for (const SqlRow& row :
         conn.Query("SELECT challenge_id, device_id, accepted, points, answered_at FROM "
                    "challenge_answers WHERE challenge_id = $1 ORDER BY answered_at, device_id",
                    {id}))
        all.push_back({row.Int(0), row.Text(1), row.Int(2) != 0, row.Int(3), row.Int(4)});
    return all;
}

std::optional<ChallengeInfo> Serve(SqlConnection& conn, const std::string& device, int64_t day,
                                   int64_t nowMs) {
    SqlRows rows = conn.Query(
        std::string("SELECT ") + kColumns + " FROM challenges c WHERE day = $1 AND removed = 0", {day});
    if (rows.empty())
        return std::nullopt;
    ChallengeInfo info = InfoOf(rows[0]);
    // Declining counts as an answer too. Until the device answers, each call for that day offers
    // the challenge again.
    if (AnswerOf(conn, device, info.id))
        return std::nullopt;
    // Serving again keeps the time of the first serve and adds no second row, so the serve count
    // is a count of devices.
    conn.Exec("INSERT INTO challenge_serves (challenge_id, device_id, served_at) VALUES ($1, $2, $3) "
              "ON CONFLICT (challenge_id, device_id) DO NOTHING",
              {info.id, device, nowMs});
    return info;
}

AnswerResult Answer(SqlConnection& conn, const AnswerRequest& request, int64_t nowMs) {
    const std::string name = "challenge " + std::to_string(request.challenge);
    if (request.answered != 1)
        return {AnswerOutcome::WrongAnswered, "answered is " + std::to_string(request.answered) + ", not 1"};
    // Tested before the challenge is looked up, so an id that does not exist is reported as not
    // served.
    if (conn.Query("SELECT 1 FROM challenge_serves WHERE challenge_id = $1 AND device_id = $2",
                   {request.challenge, request.device})
            .empty())
        return {AnswerOutcome::NotServed, name + " was not served to this device"};
    auto challenge = Find(conn, request.challenge);
    // Comes before the test for an earlier answer: a device that answered a challenge removed
    // since then is told that it is withdrawn.
    if (!challenge || challenge->removed)
        return {AnswerOutcome::Withdrawn, name + " is withdrawn"};
    if (AnswerOf(conn, request.device, request.challenge))
        return {AnswerOutcome::AlreadyAnswered, name + " is already answered by this device"};
    // For a challenge that pays 50, 0 declines and 50 accepts, while 20 is refused and leaves the
    // device free to answer again.
    if (request.points != 0 && request.points != challenge->terms.points)
        return {AnswerOutcome::WrongPoints, "points are 0 to decline " + name + " or " +
                                                std::to_string(challenge->terms.points) +
                                                " to accept it, not " + std::to_string(request.points)};
    const bool accepted = request.points != 0;
    // Stores the points from the challenge's terms, or 0 for a decline. This only records the
    // answer; no ledger call is made here.
    conn.Exec("INSERT INTO challenge_answers (challenge_id, device_id, accepted, points, answered_at) VALUES "
              "($1, $2, $3, $4, $5)",
              {request.challenge, request.device, int64_t{accepted ? 1 : 0},
               accepted ? challenge->terms.points : int64_t{0}, nowMs});
    return {AnswerOutcome::Recorded, {}};
}

// A value means that the device has answered, whether it accepted or declined; `accepted` tells
// which.
std::optional<ChallengeAnswer> AnswerOf(SqlConnection& conn, const std::string& device, int64_t challenge) {
    SqlRows rows =
        conn.Query("SELECT challenge_id, device_id, accepted, points, answered_at FROM challenge_answers "
                   "WHERE challenge_id = $1 AND device_id = $2",
                   {challenge, device});
    if (rows.empty())
        return std::nullopt;
    return ChallengeAnswer{rows[0].Int(0), rows[0].Text(1), rows[0].Int(2) != 0, rows[0].Int(3),
                           rows[0].Int(4)};
}

} // namespace Server::Challenges
