// The endpoint table the game ships meets this server: each template, filled as the client fills it, is
// served.
#include "tests/server/ServerFixture.h"

#include <fstream>
#include <regex>

using namespace Server;
using namespace ServerTest;

namespace {

// Checks the client's URL table against a live server on loopback. For each known id the test
// takes the production and the test template, fills in the values a client would send, requests
// the result with GET and compares the status. An EndpointCase holds those values for one id and
// the status expected back. One server with one ledger answers the whole list in order, so records
// left by earlier requests are there when later ones arrive.
struct EndpointCase {
    std::string id;
    std::vector<std::string> customParams; // names the client appends itself
    std::vector<std::string> arguments;
    int status; // 404 until the feature behind the id exists
};

// Replaces {0}, {1} and so on with the argument at that index, wherever it occurs: "?a={0}&b={1}"
// with "x" and "y" becomes "?a=x&b=y". Arguments go in as they are, so they must already be
// percent-encoded. None may contain its own placeholder, since the search starts again from the
// front after each replacement and would not end.
std::string FillTemplate(std::string url, const std::vector<std::string>& arguments) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string placeholder = "{" + std::to_string(i) + "}";
        for (size_t at = url.find(placeholder); at != std::string::npos; at = url.find(placeholder))
            url.replace(at, placeholder.size(), arguments[i]);
    }
    return url;
}

TEST(EndpointTableTest, EveryIdIsInTheTableAndTheServedOnesAnswer) {
    std::ifstream in(TestSupport::RepoRoot() / "data" / "URL Data.json");
    ASSERT_TRUE(in) << "data/URL Data.json is missing";
    // With exceptions turned off, broken JSON yields a discarded value, which the object check
    // below turns into a test failure.
    auto table = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(table.is_object());
    EXPECT_EQ(table["testMode"], false);
    const auto& rows = table["dictionaryURL"];

    StoreConfig config;
    config.sqlitePath = (TestSupport::FreshTempDir("table") / "ledger.db").string();
    RunningServer server(TestOptions(config));
    const std::string host = "http://127.0.0.1:" + std::to_string(server.port);

    const EndpointCase cases[] = {
        {"ZarleGainPoints", {"onesignal_id", "type", "points"}, {"dev-t", "level_1", "3"}, 200},
        {"VelmaroCallApi",
         {"onesignal_id", "last_level", "zarle_points", "invite_code", "daily_reward_day"},
         {"dev-t", "4", "3", "ABC12", "2"},
         200},
        {"StoreSession", {}, {"dev-t"}, 200},
        {"VerifyUserPoints", {}, {"dev-t"}, 200},
        {"VerifyZarlePoint", {}, {"dev-t"}, 200},
        {"VerifyChallengesPoints", {}, {"dev-t"}, 200},
        {"DebitedPoints", {}, {"dev-t"}, 200},
        {"CreditedPoints", {}, {"dev-t"}, 200},
        {"SystemStatus", {}, {}, 200},
        {"VerifyRecord", {}, {"dev-t"}, 200},
        {"VideoReport", {}, {"dev-t", "1", "0", "0", "0", "0", "1"}, 200},
        {"UserRegister", {}, {"dev-t", "Ana", "a%40b.co", "00000000", "01%2F01%2F2000", "F"}, 200},
        {"EmailCheck", {}, {"dev-t"}, 200},
        {"PixCheck", {}, {"dev-t"}, 200},
        {"PixTransfer",
         {},
         {"dev-t", "Ana", "200", "a%40b.c", "Phone", "%2B5511", "01001000", "SP", "11"},
         200},
        {"PaypalInternational", {}, {"dev-t", "Ana", "p%40b.c", "a%40b.c", "1", "S", "1", "US", "200"}, 200},
        {"PaypalNational", {}, {"dev-t", "Ana", "p%40b.c", "a%40b.c", "1", "SP", "1", "BR", "200"}, 200},
        {"TransferPointsPage", {}, {"dev-t", "4", "200"}, 200},
        {"CheckProduct", {}, {"dev-t", "7"}, 200},
        {"PointsStatement", {}, {"dev-t"}, 200},
        {"PixTrade",
         {},
         {"dev-t", "Ana", "10.5", "a%40b.c", "Email", "a%40b.c", "01001000", "SP", "11"},
         200},
        {"GenerateInviteCode", {}, {"dev-t"}, 200},
        {"VerifyCodeFlow", {}, {"dev-t"}, 200},
        // Served, and "XYZ" is no code any device holds.
        {"SetIndicatedByCode", {}, {"dev-t", "XYZ", "ABC"}, 400},
        {"EventDay", {}, {}, 200},
        {"GetChallenge", {}, {"dev-t"}, 200},
        // Served, and refused: challenge 9 was never served to this device.
        {"SetChallengeAnswer", {}, {"dev-t", "9", "10", "1"}, 400},
        {"OfferWall", {}, {"dev-t"}, 200},
        {"OfferNoPostback", {}, {"dev-t", "42", "50"}, 200},
        {"PushCountryCode", {}, {"dev-t", "BR"}, 200},
        {"VerifyDownloadLevels", {}, {"100"}, 200},
    };
    // Equal sizes, together with the lookup of each distinct id below, mean that the table and the
    // list hold the same ids.
    EXPECT_EQ(rows.size(), std::size(cases)) << "the table holds ids this test does not know";
    const std::regex placeholder(R"(\{(\d+)\})");
    for (const auto& c : cases) {
        // Has to stop the test here, because indexing a const JSON object with a missing key is
        // undefined.
        ASSERT_TRUE(rows.contains(c.id)) << c.id;
        for (const char* mode : {"production", "test"}) {
            std::string tmpl = rows[c.id][mode].get<std::string>();
            ASSERT_EQ(tmpl.rfind("${storeHost}/", 0), 0u) << c.id << " " << mode;
            if (!c.customParams.empty()) {
                // The client appends name={i} pairs itself, so the template must stop right after '?'.
                ASSERT_EQ(tmpl.back(), '?') << c.id;
                // For ZarleGainPoints this appends "onesignal_id={0}&type={1}&points={2}", which
                // FillTemplate then fills like any other template.
                for (size_t i = 0; i < c.customParams.size(); ++i)
                    tmpl += (i ? "&" : "") + c.customParams[i] + "={" + std::to_string(i) + "}";
            }
            // Holds the highest placeholder index plus one, or 0 without placeholders. A
            // placeholder that occurs twice therefore still counts as one argument.
            size_t highest = 0;
            for (std::sregex_iterator it(tmpl.begin(), tmpl.end(), placeholder), end; it != end; ++it)
                highest = std::max(highest, static_cast<size_t>(std::stoul((*it)[1])) + 1);
            EXPECT_EQ(highest, c.arguments.size())
                << c.id << ": placeholders do not match the client's arguments";
            std::string url = FillTemplate(tmpl, c.arguments);
            // Removes the host variable but keeps the slash after it, which leaves the path and
            // query that Get expects.
            url.replace(0, std::string("${storeHost}").size(), "");
            HttpResult r = server.Get(url);
            // Both modes send the same arguments to the same server, so the second request for
            // level_1 must be answered with 200 just like the first.
            EXPECT_EQ(r.status, c.status) << c.id << " " << mode << ": " << url << " -> " << r.raw;
        }
    }
}

} // namespace
