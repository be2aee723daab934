/*
 * Checks how an endpoint id becomes a finished URL. URLData holds the table of production and test
 * templates and fills in settings such as the store host while loading; URLId looks up its row
 * there, appends named parameters or replaces numbered placeholders with encoded arguments. The
 * table and the test mode are shared static state, so the tests install their own table and clear
 * it afterwards. Failures come back as a result with an error text instead of a URL.
 */
#include "src/net/URLId.h"
#include "engine/log/Log.h"
#include "src/net/URLData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>

using namespace LocalizeURL;

namespace {

enum class Countries { US = 0, BR = 1 };

} // namespace

// Gives the enumeration the text used when it is passed as a URL argument, so that BR is written
// as "BR" and not as 1.
template <> struct Engine::EnumNames<Countries> {
    static constexpr std::array values{std::pair{Countries::US, "US"}, std::pair{Countries::BR, "BR"}};
};

namespace {

class URLIdTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto table = URLData::FromJson(nlohmann::json::parse(R"({
            "testMode": false,
            "dictionaryURL": {
                "ZarleGainPoints": {"production": "${storeHost}/api/points?", "test": "${storeHost}/test/points?"},
                "Check": {"production": "https://api.example/check?onesignal_id={0}&code={1}", "test": "t?{0}"},
                "Braces": {"production": "https://x/{{literal}}?a={0}", "test": ""},
                "Beyond": {"production": "https://x/?a={0}&b={2}", "test": ""},
                "Stray": {"production": "https://x/?a={0", "test": ""}
            }})"),
                                       {{"storeHost", "http://127.0.0.1:8765"}});
        ASSERT_TRUE(table) << table.ErrorText();
        URLData::SetInstance(std::make_shared<URLData>(*table));
    }
    // Drops the shared table so that no later test reads these endpoints.
    void TearDown() override { URLData::SetInstance(nullptr); }
};

} // namespace

TEST_F(URLIdTest, CustomParamsAppendNamedPlaceholdersWithoutATrailingSeparator) {
    struct Row {
        std::vector<std::string> params;
        std::string expected;
    };
    // Each name gets the next index, starting at {0}, and the separator stands only between pairs.
    // With no names the template comes back unchanged, including its final question mark.
    const Row rows[] = {
        {{}, "http://127.0.0.1:8765/api/points?"},
        {{"onesignal_id"}, "http://127.0.0.1:8765/api/points?onesignal_id={0}"},
        {{"onesignal_id", "type", "points"},
         "http://127.0.0.1:8765/api/points?onesignal_id={0}&type={1}&points={2}"},
    };
    for (const auto& row : rows) {
        URLId id("ZarleGainPoints", row.params);
        auto url = id.GetURL();
        ASSERT_TRUE(url) << url.ErrorText();
        EXPECT_EQ(*url, row.expected) << row.params.size() << " parameter(s)";
    }
}

TEST_F(URLIdTest, OtherSeparatorsAreUsedAsGiven) {
    URLId id("ZarleGainPoints", {"a", "b"});
    id.separatorParams = ";";
    id.separatorKeyAndValue = ":";
    EXPECT_EQ(*id.GetURL(), "http://127.0.0.1:8765/api/points?a:{0};b:{1}");
}

TEST_F(URLIdTest, ArgumentsAreEncodedAsQueryComponentsAndTheTemplateIsLeftAlone) {
    struct Row {
        URLArgument argument;
        std::string expected;
    };
    // Only the arguments are encoded; the separators of the template stay as they are. A space
    // becomes %20, a plus sign becomes %2B because a bare one can be read as a space in a query,
    // and é becomes its two UTF-8 bytes, C3 and A9. Numbers, enumerations and booleans are turned
    // into text first, with true written as "True".
    const Row rows[] = {
        {std::string("a&b c"), "a%26b%20c"},
        {"+5511999999999", "%2B5511999999999"},
        {"José~", "Jos%C3%A9~"},
        {"x=1?y#z/", "x%3D1%3Fy%23z%2F"},
        {-45, "-45"},
        {std::int64_t{9000000000}, "9000000000"},
        {Countries::BR, "BR"},
        {true, "True"},
    };
    for (const auto& row : rows) {
        URLId id("Check");
        auto url = id.GetURLFormat("dev", row.argument);
        ASSERT_TRUE(url) << url.ErrorText();
        EXPECT_EQ(*url, "https://api.example/check?onesignal_id=dev&code=" + row.expected)
            << row.argument.Text();
    }
}

TEST_F(URLIdTest, DoubledBracesAreLiteral) {
    // The doubled braces become single ones and take no argument, so the one value given still
    // fills {0}.
    EXPECT_EQ(*URLId("Braces").GetURLFormat("v"), "https://x/{literal}?a=v");
}

TEST_F(URLIdTest, TestModeSwitchesEveryLookupToTheTestTemplate) {
    // The mode is looked up when a URL is built, and it is static, so it is switched back here and
    // the production template is checked once more.
    URLData::SetTestMode(true);
    EXPECT_EQ(*URLId("ZarleGainPoints", {"a"}).GetURL(), "http://127.0.0.1:8765/test/points?a={0}");
    EXPECT_EQ(*URLId("Check").GetURLFormat("d"), "t?d");
    URLData::SetTestMode(false);
    EXPECT_EQ(*URLId("Check").GetURLFormat("d", "c"), "https://api.example/check?onesignal_id=d&code=c");
}

TEST_F(URLIdTest, ConfigurationErrorsAreLoggedAndGiveNoURL) {
    struct Row {
        const char* id;
        std::vector<URLArgument> arguments;
        const char* fragment;
    };
    // Placeholders count from zero, so two arguments cover {0} and {1} and the template of Beyond
    // lacks a value for {2}. The message has to name the index and the number of arguments given.
    const Row rows[] = {
        {"NoSuchEndpoint", {"d"}, "endpoint id 'NoSuchEndpoint' is not in the table"},
        {"Beyond", {"a", "b"}, "uses {2} but only 2 argument(s)"},
        {"Check", {}, "uses {0} but only 0 argument(s)"},
        {"Stray", {"a"}, "unmatched '{'"},
    };
    for (const auto& row : rows) {
        // A new capture for each row makes the count exact: one failure gives one line, at Error
        // level.
        Engine::LogCapture log;
        auto url = URLId(row.id).GetURLFormat(row.arguments);
        EXPECT_FALSE(url) << row.id;
        EXPECT_NE(url.ErrorText().find(row.fragment), std::string::npos) << row.id << ": " << url.ErrorText();
        ASSERT_EQ(log.Lines().size(), 1u) << row.id;
        EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error) << row.id;
    }
}

TEST(URLDataTest, LoadingRejectsBadTablesWithTheirReason) {
    struct Row {
        const char* json;
        const char* fragment;
    };
    // Each message names the place in the table or the setting that is wrong. The only setting
    // supplied is storeHost, so ${nowhere} stops the load instead of staying in the URL.
    const Row rows[] = {
        {R"([])", "not a JSON object"},
        {R"({"testMode": true})", "dictionaryURL"},
        {R"({"dictionaryURL": {"A": {"production": ["x"]}}})", "dictionaryURL.A: production"},
        {R"({"dictionaryURL": {"A": {"production": "${nowhere}/x"}}})", "unknown setting '${nowhere}'"},
        {R"({"testMode": "yes", "dictionaryURL": {}})", "testMode"},
    };
    for (const auto& row : rows) {
        auto table = URLData::FromJson(nlohmann::json::parse(row.json), {{"storeHost", "http://h"}});
        EXPECT_FALSE(table) << row.json;
        EXPECT_NE(table.ErrorText().find(row.fragment), std::string::npos)
            << row.json << ": " << table.ErrorText();
    }
}
TEST(URLDataTest, ShippedTableLoadsByNameAndPointsAtTheStoreHost) {
    // With no table installed, Instance supplies the shipped one instead of a table left by
    // another test.
    URLData::SetInstance(nullptr);
    auto table = URLData::Instance();
    ASSERT_TRUE(table);
    for (const char* id : {"ZarleGainPoints", "VelmaroCallApi", "StoreSession", "VerifyUserPoints",
                           "VerifyZarlePoint", "VerifyChallengesPoints", "DebitedPoints", "CreditedPoints"}) {
        auto row = URLData::GetURLData(id);
        ASSERT_TRUE(row) << id;
        // A leftover "${" would mean that a setting was never filled in and would end up in a real
        // request.
        EXPECT_EQ(row->production.find("${"), std::string::npos) << id;
        EXPECT_FALSE(row->production.empty()) << id;
    }
    URLData::SetInstance(nullptr);
}
