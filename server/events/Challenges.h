// The daily challenges the operator sets, one a date: which one a device is served today, the one answer
// each device gives to a challenge it was served, and the points that answer entitles it to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Server {

class SqlConnection;

struct ChallengeTerms {
    int64_t day = 0; // days since 1970-01-01 of its date in the event calendar
    std::string title, description;
    int64_t points = 0;
    std::string url;
};

struct ChallengeInfo {
    int64_t id = 0;
    ChallengeTerms terms;
    bool removed = false;
    int64_t served = 0, answered = 0;
};

struct ChallengeAnswer {
    int64_t challenge = 0;
    std::string device;
    bool accepted = false;
    int64_t points = 0; // what the challenge paid for this answer: its points when accepted, else 0
    int64_t answeredAtMs = 0;
};

struct AnswerRequest {
    std::string device;
    int64_t challenge = 0;
    int64_t points = 0;   // the client's {2}: 0 to decline, the challenge's points to accept
    int64_t answered = 0; // the client's {3}, always 1
};

enum class AnswerOutcome { Recorded, NotServed, Withdrawn, AlreadyAnswered, WrongPoints, WrongAnswered };

struct AnswerResult {
    AnswerOutcome outcome = AnswerOutcome::NotServed;
    std::string error; // empty when recorded
};

namespace Challenges {

inline constexpr size_t kMaxTitleLength = 80;
inline constexpr size_t kMaxDescriptionLength = 400;
inline constexpr size_t kMaxUrlLength = 500;
inline constexpr int64_t kMaxPoints = 1000;

// Empty when the challenge can be set, else what is wrong: texts too long or empty, points outside 1 to
// kMaxPoints, a link that is not https (http only to the loopback address).
std::string Problem(const ChallengeTerms& terms);
// Throws std::invalid_argument with Problem's text, or when the date already has a challenge.
int64_t Add(SqlConnection& conn, const ChallengeTerms& terms, int64_t nowMs);
std::vector<ChallengeInfo> List(SqlConnection& conn);
std::optional<ChallengeInfo> Find(SqlConnection& conn, int64_t id);
// Withdraws it: it is served no more and takes no answers; answers already given keep their points.
bool Remove(SqlConnection& conn, int64_t id);
std::vector<ChallengeAnswer> Answers(SqlConnection& conn, int64_t id);

// Inside a write transaction: the challenge of `day` when this device has not answered it, noting that it
// was served to the device (only a served challenge takes an answer).
std::optional<ChallengeInfo> Serve(SqlConnection& conn, const std::string& device, int64_t day,
                                   int64_t nowMs);
AnswerResult Answer(SqlConnection& conn, const AnswerRequest& request, int64_t nowMs);
// The device's recorded answer to the challenge, which the ledger books.
std::optional<ChallengeAnswer> AnswerOf(SqlConnection& conn, const std::string& device, int64_t challenge);

} // namespace Challenges

} // namespace Server
