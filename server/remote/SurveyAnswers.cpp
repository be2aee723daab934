#include "server/remote/SurveyAnswers.h"

#include "server/clock/Clock.h"
#include "server/store/SqlConnection.h"

namespace Server::SurveyAnswers {

int64_t Add(SqlConnection& conn, const SurveyAnswer& answer) {
    const SqlValue device = answer.device ? SqlValue(*answer.device) : SqlValue(nullptr);
    SqlRows rows = conn.Query("INSERT INTO survey_answers (type, device_id, answer, comment, created_at) "
                              "VALUES ($1, $2, $3, $4, $5) RETURNING id",
                              {answer.type, device, answer.answer, answer.comment, Clock::NowMs()});
    return rows.at(0).Int(0);
}

std::vector<SurveyAnswer> List(SqlConnection& conn) {
    std::vector<SurveyAnswer> out;
    for (const SqlRow& row : conn.Query("SELECT id, type, device_id, answer, comment, created_at "
                                        "FROM survey_answers ORDER BY id DESC")) {
        SurveyAnswer answer{row.Int(0), row.Text(1), std::nullopt, row.Text(3), row.Text(4), row.Int(5)};
        if (!row.IsNull(2))
            answer.device = row.Text(2);
        out.push_back(std::move(answer));
    }
    return out;
}

} // namespace Server::SurveyAnswers
