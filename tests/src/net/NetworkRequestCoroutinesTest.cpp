/*
 * Checks how HTTP requests run as coroutines turn replies into typed objects, dictionaries or a
 * plain success flag. A test gives a local server a canned reply for a path, starts a request and
 * steps the application until the callback has run, because nothing arrives without stepping. It
 * then compares the decoded value, the number of callbacks and the captured log lines. The last
 * tests cancel a request in mid-transfer and check that its callback stays silent.
 */
#include "src/net/NetworkRequestCoroutines.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/NetTestLoop.h"

#include <gtest/gtest.h>

using TestSupport::CannedReply;
using Tovaro::Networking::JsonDictionary;
using Tovaro::Networking::NetworkRequestCoroutines;

namespace {

// The numeric values are part of what is tested: a 2 in the JSON has to decode to PHONE.
enum class KeyKind { CPF = 0, EMAIL = 1, PHONE = 2 };

// The defaults differ from what an empty decode would give, so a points value of -1 or a note of
// "default" shows that the member was absent from the JSON and left alone.
struct Reply {
    bool success = false;
    int points = -1;
    KeyKind kind = KeyKind::CPF;
    KeyKind kindByName = KeyKind::CPF;
    std::string note = "default";

    // The decoder finds members through this list. kindByName is registered differently from kind,
    // which lets it accept the names listed in EnumNames.
    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("success", &Reply::success),
                               Engine::MakeField("points", &Reply::points),
                               Engine::MakeField("kind", &Reply::kind),
                               Engine::MakeEnumByNameField("kindByName", &Reply::kindByName),
                               Engine::MakeField("note", &Reply::note));
    }
};

} // namespace

// A specialization of an Engine template cannot be declared inside the unnamed namespace, so that
// namespace is closed here and opened again below. It must also come before the first use that
// decodes a Reply.
template <> struct Engine::EnumNames<KeyKind> {
    static constexpr std::array values{std::pair{KeyKind::CPF, "CPF"}, std::pair{KeyKind::EMAIL, "EMAIL"},
                                       std::pair{KeyKind::PHONE, "PHONE"}};
};

namespace {

class RequestTest : public ::testing::Test {
protected:
    Engine::TestApplication app;
    TestSupport::CannedHttpServer server;
    Engine::LogCapture log;

    // Calls are counted apart from the reply, because an empty reply alone could mean either a
    // failed request or a callback that never ran.
    struct Outcome {
        int calls = 0;
        std::optional<Reply> reply;
    };

    // The callback writes into a local variable, so the function keeps stepping the application
    // until the callback has run, and only then returns the result.
    Outcome Request(const std::string& path) {
        Outcome outcome;
        NetworkRequestCoroutines::AsyncClassRequestURL<Reply>(server.Base() + path,
                                                              [&outcome](std::optional<Reply> r) {
                                                                  ++outcome.calls;
                                                                  outcome.reply = std::move(r);
                                                              });
        EXPECT_TRUE(TestSupport::StepUntil(app, [&] { return outcome.calls > 0; })) << path;
        TestSupport::StepFor(app, 0.05); // a second callback would show here
        return outcome;
    }
};

} // namespace

TEST_F(RequestTest, MembersMatchIgnoringCaseExtrasIgnoredDefaultsKept) {
    server.Set("/r", {200, R"({"SUCCESS":true,"Points":45,"unknown":{"deep":[1,2]}})"});
    auto outcome = Request("/r");
    ASSERT_EQ(outcome.calls, 1);
    ASSERT_TRUE(outcome.reply);
    EXPECT_TRUE(outcome.reply->success);
    EXPECT_EQ(outcome.reply->points, 45);
    EXPECT_EQ(outcome.reply->note, "default");
}

TEST_F(RequestTest, EnumerationsByNumberAndByNameOnlyWhereMarked) {
    server.Set("/ok", {200, R"({"kind":2,"kindByName":"EMAIL"})"});
    // A field marked as by name still takes a number: 2 gives PHONE here, just as "EMAIL" gives
    // EMAIL above.
    server.Set("/byNumberToo", {200, R"({"kindByName":2})"});
    auto ok = Request("/ok");
    ASSERT_TRUE(ok.reply);
    EXPECT_EQ(ok.reply->kind, KeyKind::PHONE);
    EXPECT_EQ(ok.reply->kindByName, KeyKind::EMAIL);
    auto number = Request("/byNumberToo");
    ASSERT_TRUE(number.reply);
    EXPECT_EQ(number.reply->kindByName, KeyKind::PHONE);
}

TEST_F(RequestTest, FailuresCallBackOnceWithNothingAndLogAtTheirLevel) {
    struct Row {
        const char* name;
        CannedReply reply;
        Engine::LogLevel level;
        const char* fragment;
    };
    // The level depends on where the request fails. A bad status or a refused redirect is logged
    // as Info and its body is not decoded, while a 200 reply whose body cannot be decoded is
    // logged as Error with the member or the reason in the text.
    const Row rows[] = {
        {"status 500 with a JSON body is not decoded",
         {500, R"({"success":true,"points":3})"},
         Engine::LogLevel::Info,
         "500"},
        {"status 404", {404, ""}, Engine::LogLevel::Info, "404"},
        {"body that is not JSON", {200, "<html>oops</html>"}, Engine::LogLevel::Error, "not valid JSON"},
        {"empty body", {200, ""}, Engine::LogLevel::Error, "not valid JSON"},
        {"wrong member type",
         {200, R"({"success":true,"points":"many"})"},
         Engine::LogLevel::Error,
         "points"},
        {"number out of range", {200, R"({"points":9999999999})"}, Engine::LogLevel::Error, "points"},
        {"array instead of object",
         {200, R"([{"success":true}])"},
         Engine::LogLevel::Error,
         "expected an object"},
        {"unknown enumeration name", {200, R"({"kindByName":"FAX"})"}, Engine::LogLevel::Error, "FAX"},
        {"redirect to another host",
         {302, "", "Location: http://127.0.0.2:1/x\r\n"},
         Engine::LogLevel::Info,
         "another host"},
    };
    for (const auto& row : rows) {
        server.Set("/f", row.reply);
        // Clears the lines of earlier rows, which share fragments such as "points" and "not valid
        // JSON" and could satisfy this row by mistake.
        log.Clear();
        auto outcome = Request("/f");
        EXPECT_EQ(outcome.calls, 1) << row.name;
        EXPECT_FALSE(outcome.reply) << row.name;
        bool found = false;
        // One line with both the right level and the fragment is enough; other lines may be
        // present.
        for (const auto& line : log.Lines())
            found |= line.level == row.level && line.text.find(row.fragment) != std::string::npos;
        EXPECT_TRUE(found) << row.name;
    }
}

// The text null is valid JSON, so the caller gets nothing but no error is logged. An empty body,
// by contrast, is logged as an error in the table above.
TEST_F(RequestTest, JsonNullCallsBackWithNothingWithoutAnError) {
    server.Set("/null", {200, "null"});
    auto outcome = Request("/null");
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.reply);
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
}

TEST_F(RequestTest, ServerDownCallsBackWithNothing) {
    int port;
    {
        // A server is started only to learn a port and is destroyed at the end of the block, so
        // the request below meets a port where it no longer listens. The port is the text after
        // the last colon, since the scheme has a colon too.
        TestSupport::CannedHttpServer gone;
        port = std::stoi(gone.Base().substr(gone.Base().rfind(':') + 1));
    }
    int calls = 0;
    // Starts out filled, so the final check proves that the callback handed over an empty value.
    std::optional<Reply> reply{Reply{}};
    NetworkRequestCoroutines::AsyncClassRequestURL<Reply>("http://127.0.0.1:" + std::to_string(port) + "/x",
                                                          [&](std::optional<Reply> r) {
                                                              ++calls;
                                                              reply = r;
                                                          });
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(reply);
}

// The flag follows the status alone: a 200 with unreadable text gives true, and a 503 whose body
// claims success gives false. Neither body is decoded, hence no error lines.
TEST_F(RequestTest, SuccessFlagIgnoresTheBodyAndAnAbsentCallbackStillRequests) {
    server.Set("/ok", {200, "not json at all"});
    server.Set("/bad", {503, R"({"success":true})"});
    std::vector<bool> results;
    app.Routines().Start(NetworkRequestCoroutines::ClassRequestURL(server.Base() + "/ok",
                                                                   [&](bool ok) { results.push_back(ok); }));
    app.Routines().Start(NetworkRequestCoroutines::ClassRequestURL(server.Base() + "/bad",
                                                                   [&](bool ok) { results.push_back(ok); }));
    app.Routines().Start(
        NetworkRequestCoroutines::ClassRequestURL(server.Base() + "/ok", std::function<void(bool)>{}));
    // The third request has no callback to report it, so the server's count for its path is the
    // only sign that it was sent.
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return results.size() == 2 && server.Count("/ok") == 2; }));
    TestSupport::StepFor(app, 0.05);
    // The requests run side by side and may finish in either order; sorting puts false before
    // true.
    std::sort(results.begin(), results.end());
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
}

TEST_F(RequestTest, DictionaryKeepsEveryMemberOrGivesNothing) {
    server.Set("/map", {200, R"({"success":true,"list":[1,{"a":"b"}],"n":null})"});
    server.Set("/notmap", {200, R"("text")"});
    std::vector<std::optional<JsonDictionary>> results;
    for (const char* path : {"/map", "/notmap"})
        app.Routines().Start(NetworkRequestCoroutines::ClassRequestURLDictionary(
            server.Base() + path,
            [&](std::optional<JsonDictionary> map) { results.push_back(std::move(map)); }));
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return results.size() == 2; }));
    int maps = 0;
    // The results can arrive in either order, so the dictionary is recognised by having a value
    // and not by its position. Exactly one of the two may have one, as a bare string is not an
    // object.
    for (const auto& result : results) {
        if (!result)
            continue;
        ++maps;
        // The member holding null still counts, which makes three, and nested lists and objects
        // stay reachable.
        EXPECT_EQ(result->size(), 3u);
        EXPECT_EQ(result->at("list")[1]["a"], "b");
    }
    EXPECT_EQ(maps, 1);
}

namespace {
// An empty component whose only use is to own a routine, so that the routine ends with its object.
struct Host : Engine::Component {};
} // namespace

TEST_F(RequestTest, RoutineOnADestroyedObjectNeverCallsBackAndCancelsItsTransfer) {
    server.Set("/hang", {200, "", "", true});
    auto* object = Engine::CreateObject("Requester");
    auto* host = object->AddComponent<Host>();
    int calls = 0;
    host->StartRoutine(NetworkRequestCoroutines::ClassRequestURL<Reply>(
        server.Base() + "/hang", [&](std::optional<Reply>) { ++calls; }));
    // Waiting until the server has seen the request makes sure a transfer is really under way when
    // the object is destroyed.
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return server.Count("/hang") == 1; }));
    EXPECT_EQ(Engine::WebRequest::InFlight(), 1u);
    Engine::Destroy(object);
    // One frame after Destroy, the routine and its transfer must both be gone; the further
    // stepping below would reveal a late callback.
    app.Step(1.0f / 60);
    EXPECT_EQ(Engine::WebRequest::InFlight(), 0u);
    TestSupport::StepFor(app, 0.05);
    EXPECT_EQ(calls, 0);
}

TEST_F(RequestTest, StoppedStaticRequestNeverCallsBack) {
    server.Set("/hang", {200, "", "", true});
    int calls = 0;
    auto handle = NetworkRequestCoroutines::AsyncClassRequestURL<Reply>(
        server.Base() + "/hang", [&](std::optional<Reply>) { ++calls; });
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return server.Count("/hang") == 1; }));
    // A request started through the static call belongs to no scene object, so the returned handle
    // is the means used here to end it early.
    NetworkRequestCoroutines::StopAsyncCoroutine(handle);
    app.Step(1.0f / 60);
    EXPECT_EQ(Engine::WebRequest::InFlight(), 0u);
    EXPECT_EQ(calls, 0);
}
