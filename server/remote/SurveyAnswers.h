// The answers of the rate-us survey that players who would not rate the game send from the site's page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Server {

class SqlConnection;

struct SurveyAnswer {
    int64_t id = 0;
    std::string type; // the page's type, "research"
    std::optional<std::string> device;
    std::string answer; // one of kChoices
    std::string comment;
    int64_t createdAtMs = 0;
};

namespace SurveyAnswers {

// What the page offers, in its order.
inline const std::vector<std::string> kChoices = {"ads", "difficulty", "points", "bugs", "other"};
inline constexpr size_t kMaxCommentBytes = 500;

int64_t Add(SqlConnection& conn, const SurveyAnswer& answer);
// Newest first.
std::vector<SurveyAnswer> List(SqlConnection& conn);

} // namespace SurveyAnswers

} // namespace Server
