// `tovaro ctl regex test` over tables of patterns and texts, and `tovaro ctl server outbox|accounts` against
// the database of a running server: the mail of a registration with its link, a registration masked unless
// revealed, each reveal logged, and an access log that never shows the personal values that were sent.
#include "common/PercentEncoding.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/ChildProcess.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace Server;
using namespace ServerTest;

namespace {

// Takes the arguments by value so it can append to them. A wrong exit code is recorded without
// stopping the test, and output that is not JSON comes back as null, whose size is 0, so the
// callers' size checks fail cleanly.
nlohmann::json CtlJson(std::vector<std::string> args, int expectedCode = 0) {
    args.push_back("--json");
    auto result = TestSupport::RunCtl(args);
    EXPECT_EQ(result.code, expectedCode) << result.out << result.err;
    auto json = nlohmann::json::parse(result.out, nullptr, false);
    return json.is_discarded() ? nlohmann::json() : json;
}

// One run of the command: the options, the text given last, and the output and verdict expected
// for it.
struct RegexRow {
    std::vector<std::string> options;
    std::string text;
    std::string output;
    bool valid;
};

// Runs the tool once per row. The verdict applies to the text after rewriting: "20010-330" does
// not match eight digits as typed, but passes once the hyphen is removed.
TEST(RegexCtl, RunsTablesOfPatternsAndTextsThroughTheInputRules) {
    const std::string dir = TestSupport::FreshTempDir("regex-ctl").string();
    const std::string rules = dir + "/phone.json";
    // The rule is picked by the text's length: ten digits such as 2134567890 become (21)
    // 3456-7890, and eleven such as 21987654321 become (21) 98765-4321.
    std::ofstream(rules)
        << R"([{"lengthString": 10, "pattern": "^(\\d{2})(\\d{4})(\\d{4})$", "replacement": "($1) $2-$3"},
                                {"lengthString": 11, "pattern": "^(\\d{2})(\\d{5})(\\d{4})$", "replacement": "($1) $2-$3"}])";
    // The rows include the edges: a pattern without anchors matches inside a longer text, an empty
    // text fails even "^.*$" unless allowed, and nine digits fit no length rule and so stay
    // unchanged and invalid. The last row nests one repeat in another, where a backtracking
    // matcher could try exponentially many ways to split the 40 letters before giving up; the
    // answer must still be a plain "not valid".
    const RegexRow rows[] = {
        {{"--pattern", "^\\d{8}$"}, "12345678", "12345678", true},
        {{"--pattern", "\\d{8}"}, "cep 12345678", "cep 12345678", true},
        {{"--pattern", "^.*$"}, "", "", false},
        {{"--pattern", "^.*$", "--can-be-empty"}, "", "", true},
        {{"--pattern", "^\\d{8}$", "--replace", "", "--rewrite-pattern", "[^0-9]"},
         "20010-330",
         "20010330",
         true},
        {{"--pattern", "^\\d{2}/\\d{2}/\\d{4}$", "--replace", "$1/$2/$3", "--rewrite-pattern",
          "^(\\d{2})(\\d{2})(\\d{4})$"},
         "01022000",
         "01/02/2000",
         true},
        {{"--pattern", "^\\(\\d{2}\\) \\d{4,5}-\\d{4}$", "--length-rules", rules},
         "21987654321",
         "(21) 98765-4321",
         true},
        {{"--pattern", "^\\(\\d{2}\\) \\d{4,5}-\\d{4}$", "--length-rules", rules},
         "2134567890",
         "(21) 3456-7890",
         true},
        {{"--pattern", "^\\(\\d{2}\\) \\d{4,5}-\\d{4}$", "--length-rules", rules},
         "213456789",
         "213456789",
         false},
        {{"--pattern", "^(a+)+$"}, std::string(40, 'a') + "!", std::string(40, 'a') + "!", false},
    };
    for (const RegexRow& row : rows) {
        std::vector<std::string> args = {"regex", "test"};
        args.insert(args.end(), row.options.begin(), row.options.end());
        args.push_back(row.text);
        nlohmann::json out = CtlJson(args);
        // Stops the test here because the next lines index the first element.
        ASSERT_TRUE(out.is_array() && out.size() == 1) << out.dump();
        EXPECT_EQ(out[0]["output"], row.output) << row.text;
        EXPECT_EQ(out[0]["valid"], row.valid) << row.text;
    }
    // A pattern that does not compile must fail the command itself, unlike a text that merely does
    // not match. The message may be on either stream.
    auto bad = TestSupport::RunCtl({"regex", "test", "--pattern", "(unclosed", "x"});
    EXPECT_NE(bad.code, 0);
    EXPECT_NE((bad.out + bad.err).find("regex:"), std::string::npos) << bad.out << bad.err;
}

// Runs a server on a database file that the ctl commands open by path, with its access log going
// to a file the test reads at the end.
class AccountCtlTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = TestSupport::FreshTempDir("account-ctl").string();
        config.sqlitePath = dir + "/server.db";
        logPath = dir + "/access.log";
        // Opened before the server starts, because the options carry this raw handle and the
        // fixture keeps ownership of it.
        logFile = std::fopen(logPath.c_str(), "a");
        ServerOptions options = TestOptions(config);
        options.http.accessLog = logFile;
        server = std::make_unique<RunningServer>(options);
    }
    void TearDown() override {
        // The server goes first since it holds the log handle; closing the file before that would
        // leave it writing to a closed stream. After AccessLog the pointer is already null and the
        // reset does nothing.
        server.reset();
        if (logFile)
            std::fclose(logFile);
    }
    // Wraps a command for this database: {"outbox", "list"} becomes server outbox list --db
    // <path>, to which CtlJson then adds --json.
    std::vector<std::string> Server(std::vector<std::string> args) {
        args.insert(args.begin(), "server");
        args.insert(args.end(), {"--db", config.sqlitePath});
        return args;
    }
    // Call it last in a test: it destroys the server, so a later server->Get would go through a
    // null pointer.
    std::string AccessLog() {
        server.reset(); // the log is written out whole when the server stops
        std::fflush(logFile);
        std::ifstream in(logPath);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string dir, logPath;
    std::FILE* logFile = nullptr;
    StoreConfig config;
    std::unique_ptr<RunningServer> server;
};

// Builds the registration request path. The values that vary are percent-encoded, so accents,
// slashes and even control characters reach the server as data and do not break the request line.
std::string Register(const std::string& device, const std::string& name, const std::string& email,
                     const std::string& birth) {
    auto e = [](const std::string& t) { return Common::PercentEncoding::Encode(t); };
    return "/api/user/register?onesignal_id=" + e(device) + "&name=" + e(name) + "&email=" + e(email) +
           "&postal_code=00000000&birth_date=" + e(birth) + "&gender=M";
}

} // namespace

TEST_F(AccountCtlTest, TheOutboxHoldsTheLinkTheAccountIsMaskedAndEachRevealIsLogged) {
    ASSERT_EQ(server->Get(Register("dev-a", "Zélia Quintanilha", "zelia.q@example.com", "17/09/1987")).status,
              200);
    ASSERT_EQ(server->Get(Register("dev-b", "Bruno", "bruno@example.org", "02/03/1990")).status, 200);
    // Hostile values are refused and stored nowhere.
    EXPECT_EQ(
        server->Get(Register("dev-c", "<script>Xavier</script>\x01", "x@example.com", "01/01/2000")).status,
        400);
    // The line break would begin a new header if the address were copied into a mail as it is.
    EXPECT_EQ(
        server->Get(Register("dev-c", "Xavier", "x@example.com\r\nBcc: y@example.com", "01/01/2000")).status,
        400);

    nlohmann::json list = CtlJson(Server({"outbox", "list", "--to", "zelia.q@example.com"}));
    ASSERT_EQ(list.size(), 1u) << list.dump();
    // Two mails in all, one for each accepted registration, shows that the refused ones queued
    // nothing.
    EXPECT_EQ(CtlJson(Server({"outbox", "list"})).size(), 2u);
    nlohmann::json mail = CtlJson(Server({"outbox", "show", std::to_string(list[0]["id"].get<int64_t>())}));
    const std::string link = mail["link"];
    // Searching backwards from position 0 makes this a prefix test: the link must begin with the
    // address of this very server.
    ASSERT_EQ(
        link.rfind("http://127.0.0.1:" + std::to_string(server->port) + "/site/email/confirm?token=", 0), 0u)
        << link;
    EXPECT_NE(mail["body"].get<std::string>().find(link), std::string::npos);
    const std::string path = link.substr(link.find("/site/"));
    EXPECT_EQ(server->Get(path).status, 200);
    // The link works once: the first visit confirms the address, and the second is answered 410.
    EXPECT_EQ(server->Get(path).status, 410);
    EXPECT_EQ(server->Get("/api/user/email/check?onesignal_id=dev-a").body["success"], true);
    EXPECT_EQ(server->Get("/api/user/email/check?onesignal_id=dev-b").body["success"], false);
    // Sends a postal code in a path, so that the log check below has one to look for.
    EXPECT_EQ(server->Get("/viacep/ws/20010330/json/").body["uf"], "RJ");

    nlohmann::json masked = CtlJson(Server({"accounts", "show", "dev-a"}));
    EXPECT_EQ(masked["name"], "Z*** Q***");
    EXPECT_EQ(masked["email"], "z***@example.com");
    EXPECT_EQ(masked["birth_date"], "**/**/1987");
    EXPECT_EQ(masked["confirmed"], true);
    // Masked views do not count as reveals. The count becomes 1 with the revealing call itself and
    // stays 1 when the masked view is asked for again.
    EXPECT_EQ(masked["reveals"], 0);
    nlohmann::json revealed = CtlJson(Server({"accounts", "show", "dev-a", "--reveal"}));
    EXPECT_EQ(revealed["name"], "Zélia Quintanilha");
    EXPECT_EQ(revealed["email"], "zelia.q@example.com");
    EXPECT_EQ(revealed["reveals"], 1);
    EXPECT_EQ(CtlJson(Server({"accounts", "show", "dev-a"}))["reveals"], 1);
    // The device was only ever used in refused registrations, so no account exists and the command
    // exits with 1.
    CtlJson(Server({"accounts", "show", "dev-c"}), 1);
    CtlJson(Server({"outbox", "show", "999"}), 1);

    const std::string log = AccessLog();
    // Without this, an empty log would pass all the searches for absent texts that follow.
    ASSERT_NE(log.find("/api/user/register"), std::string::npos) << log;
    // Names and dates are searched both as plain text and percent-encoded, since a log could hold
    // either form.
    for (const char* personal :
         {"Zélia", "Z%C3%A9lia", "Quintanilha", "zelia", "17/09/1987", "17%2F09%2F1987", "Bruno", "bruno@",
          "Xavier", "x@example", "20010330", "token="})
        EXPECT_EQ(log.find(personal), std::string::npos) << personal << " in the access log:\n" << log;
    // Skips the six characters of "token=" to search for the token alone, in case it was logged
    // without its name.
    EXPECT_EQ(log.find(link.substr(link.find("token=") + 6)), std::string::npos) << "the token is in the log";
}
