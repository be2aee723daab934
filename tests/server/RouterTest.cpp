// Query decoding, parameter validation and the route table's checks at start-up: hostile query strings get a
// named error, never a pass-through, and a route declared wrong stops the server before it serves.
#include "server/http/Router.h"
#include "server/http/QueryString.h"
#include "tests/server/DispatchHelper.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Server;
using ServerTest::Dispatch;

namespace {

// Decodes request targets directly through QueryString::Parse, then sends requests through a
// router with Dispatch and compares the status and the JSON body. The parameter cases, the
// typed-value check and the refusals by path or method share the one route that EchoRouter builds,
// so a change to its declarations changes what they expect. The last test dispatches nothing: it
// adds faulty routes to new routers and looks for a known fragment in the text of the
// std::logic_error.
TEST(QueryStringTest, SplitsPairsAndKeepsRepeats) {
    QueryParse parsed = QueryString::Parse("/api/x?a=1&&b=&a=2&c");
    ASSERT_TRUE(parsed.error.empty());
    EXPECT_EQ(parsed.path, "/api/x");
    ASSERT_EQ(parsed.pairs.size(), 4u);
    EXPECT_EQ(parsed.pairs[0], (std::pair<std::string, std::string>{"a", "1"}));
    EXPECT_EQ(parsed.pairs[1], (std::pair<std::string, std::string>{"b", ""}));
    EXPECT_EQ(parsed.pairs[2], (std::pair<std::string, std::string>{"a", "2"}));
    EXPECT_EQ(parsed.pairs[3], (std::pair<std::string, std::string>{"c", ""}));
    // G is no hex digit, and on the next line the question mark cuts %4 short. A malformed escape
    // fails the parse in the path as well as in a value.
    EXPECT_FALSE(QueryString::Parse("/x?a=%G1").error.empty());
    EXPECT_FALSE(QueryString::Parse("/x%4?a=1").error.empty());
}

TEST(QueryStringTest, ReadsPlusAsASpaceInThePathAndInEveryNameAndValue) {
    // %2B must come out as a plus sign and stay one. Turning plus into space after percent
    // decoding would make " 55" of it, so the two conversions cannot run in that order.
    QueryParse parsed = QueryString::Parse("/a+b?first+name=Ana+Maria&n=%2B55");
    ASSERT_TRUE(parsed.error.empty());
    EXPECT_EQ(parsed.path, "/a b");
    ASSERT_EQ(parsed.pairs.size(), 2u);
    EXPECT_EQ(parsed.pairs[0], (std::pair<std::string, std::string>{"first name", "Ana Maria"}));
    EXPECT_EQ(parsed.pairs[1], (std::pair<std::string, std::string>{"n", "+55"}));
}

// Holds plain pointers, so a query built at run time, like longId below, must outlive the table.
struct ValidateCase {
    const char* query;
    const char* error; // fragment of the expected error, or "" when valid
};

// The member types mirror the declarations in EchoRouter: plain for required, std::optional for
// optional. A mismatch is rejected when the route is added, so change both together.
struct EchoArgs {
    std::string device;
    int64_t points = 0;
    std::optional<std::string> kind;
    std::optional<std::string> note;
};

// Replies with the typed values the handler received.
Router EchoRouter() {
    Router router;
    // MinLength(0) lets a note be present but empty, as the case "note=" needs. The id has no such
    // setting and is refused when empty.
    router.Add(Get<EchoArgs>(
        "/r",
        {Bind(&EchoArgs::device, ParamRule::Text("onesignal_id", 16, std::string(kIdentifierChars))),
         Bind(&EchoArgs::points, ParamRule::Integer("points")),
         Bind(&EchoArgs::kind, ParamRule::Choice("kind", {"a", "b"}).Optional()),
         Bind(&EchoArgs::note, ParamRule::Text("note", 8).Optional().MinLength(0))},
        [](EchoArgs a, const Request&) -> boost::asio::awaitable<Reply> {
            // An absent kind shows as "-" and an absent note as JSON null, so a test can tell an
            // absent note from an empty one, which would show as "".
            co_return Reply::Ok({{"device", a.device},
                                 {"points", a.points},
                                 {"kind", a.kind.value_or("-")},
                                 {"note", a.note ? nlohmann::json(*a.note) : nlohmann::json(nullptr)}});
        }));
    return router;
}

TEST(RouterTest, ValidatesEachParameterByItsDeclaration) {
    const Router router = EchoRouter();
    const std::string big(70000, 'x');
    const std::string longId = "/r?onesignal_id=" + big + "&points=1";
    // The accepted -2147483648 and the refused -2147483649 and 2147483648 pin points to the signed
    // 32-bit range, although the member is an int64_t. The long run of nines fits no 64-bit
    // integer either and must still be reported as out of range, not as malformed. Escapes are
    // judged after decoding: %2B1 is refused as "+1".
    const ValidateCase cases[] = {
        {"/r?onesignal_id=dev-1&points=3", ""},
        {"/r?onesignal_id=dev-1&points=-2147483648&kind=b&note=", ""},
        {"/r?points=3", "missing parameter 'onesignal_id'"},
        {"/r?onesignal_id=&points=3", "'onesignal_id' is empty"},
        {"/r?onesignal_id=a&onesignal_id=b&points=3", "'onesignal_id' is repeated"},
        {"/r?onesignal_id=a%00b&points=3", "not allowed"},
        {"/r?onesignal_id=a'%3B--&points=3", "not allowed"},
        {"/r?onesignal_id=a%20OR%201%3D1&points=3", "not allowed"},
        {longId.c_str(), "longer than 16"},
        {"/r?onesignal_id=a&points=2147483648", "out of range"},
        {"/r?onesignal_id=a&points=99999999999999999999999", "out of range"},
        {"/r?onesignal_id=a&points=-2147483649", "out of range"},
        {"/r?onesignal_id=a&points=1.5", "not a whole number"},
        {"/r?onesignal_id=a&points=%2B1", "not a whole number"},
        {"/r?onesignal_id=a&points=1e3", "not a whole number"},
        {"/r?onesignal_id=a&points=", "'points' is empty"},
        {"/r?onesignal_id=a&points=0x10", "not a whole number"},
        {"/r?onesignal_id=a&points=1&kind=c", "not one of the accepted values"},
        {"/r?onesignal_id=a&points=1&note=%0Aevil", "not allowed"},
    };
    for (const auto& c : cases) {
        Reply reply = Dispatch(router, Request::Get(c.query));
        nlohmann::json body = reply.JsonBody();
        // Cuts the label short, since the over-long id would otherwise put 70000 characters into a
        // failure message.
        std::string shown = std::string(c.query).substr(0, 80);
        // An empty fragment has to pick the success branch, because a search for "" matches any
        // text and would prove nothing.
        if (std::string(c.error).empty()) {
            EXPECT_EQ(reply.status, 200) << shown << ": " << reply.body;
        } else {
            EXPECT_EQ(reply.status, 400) << shown;
            // Ends the test here if the error is missing or no string, since get<std::string>()
            // below would throw on it.
            ASSERT_TRUE(body["error"].is_string()) << shown << ": " << reply.body;
            EXPECT_NE(body["error"].get<std::string>().find(c.error), std::string::npos)
                << shown << ": " << reply.body;
            EXPECT_EQ(body["success"], false) << shown;
        }
    }
}

TEST(RouterTest, TheHandlerReceivesTypedValuesAndAbsentOptionalsStayEmpty) {
    const Router router = EchoRouter();
    // The undeclared "extra" neither fails the request nor reaches the reply. The second request
    // gives points before the id, so the order in the query does not matter.
    EXPECT_EQ(Dispatch(router, Request::Get("/r?onesignal_id=dev-1&points=-7&note=hi&extra=1")).JsonBody(),
              nlohmann::json::parse(R"({"device":"dev-1","points":-7,"kind":"-","note":"hi"})"));
    EXPECT_EQ(Dispatch(router, Request::Get("/r?points=0&onesignal_id=d&kind=a")).JsonBody(),
              nlohmann::json::parse(R"({"device":"d","points":0,"kind":"a","note":null})"));
}

TEST(RouterTest, UnknownPathsAndOtherMethodsAreRefusedByStatus) {
    const Router router = EchoRouter();
    EXPECT_EQ(Dispatch(router, Request::Get("/nothing?onesignal_id=a&points=1")).status, 404);
    // Carries the same fields that succeed in a GET, so the method is the sole reason for the
    // refusal.
    Request post = Request::Post("/r", "application/x-www-form-urlencoded", "onesignal_id=a&points=1");
    Reply refused = Dispatch(router, post);
    EXPECT_EQ(refused.status, 405);
    EXPECT_EQ(refused.headers.Get("Allow"), "GET");
    EXPECT_EQ(refused.JsonBody()["success"], false);
}

TEST(RouterTest, AHandlerThatThrowsAnswers500WithoutItsText) {
    Router router;
    // The co_return after the throw is never reached but makes the lambda a coroutine. Without it
    // the exception would leave the call itself instead of surfacing when the reply is awaited.
    router.Add(Get<NoArgs>("/boom", {}, [](NoArgs, const Request&) -> boost::asio::awaitable<Reply> {
        throw std::runtime_error("secret detail");
        co_return Reply::Ok({});
    }));
    Reply reply = Dispatch(router, Request::Get("/boom"));
    EXPECT_EQ(reply.status, 500);
    EXPECT_EQ(reply.body.find("secret detail"), std::string::npos) << reply.body;
}

// The Add call is wrapped in a function so that it runs inside the loop's try block. Called while
// the table is being built, it would throw before any case is checked.
struct DeclarationCase {
    const char* what;
    std::function<void(Router&)> add;
    const char* error; // part of the start-up error
};

struct TextArgs {
    std::string text;
};
struct NumberArgs {
    int64_t number = 0;
};
struct MaybeArgs {
    std::optional<std::string> text;
};

boost::asio::awaitable<Reply> Nothing() {
    co_return Reply::Ok({});
}

TEST(RouterTest, ARouteDeclaredWrongFailsWhenItIsAdded) {
    auto text = [](const char* name) { return ParamRule::Text(name, 8); };
    // The generic first parameter lets one handler fit each argument struct used below. It is no
    // coroutine itself and just hands on the awaitable from Nothing.
    auto ignore = [](auto, const Request&) { return Nothing(); };
    const DeclarationCase cases[] = {
        {"a segment whose parameter is misspelt",
         [&](Router& r) {
             r.Add(Get<TextArgs>("/ws/{cep}/json/", {Bind(&TextArgs::text, text("cpe"))}, ignore));
         },
         "segment {cep} names no declared parameter"},
        {"a text parameter read as a number",
         [&](Router& r) {
             r.Add(Get<NumberArgs>("/n", {Bind(&NumberArgs::number, text("number"))}, ignore));
         },
         "declared text but received as a whole number"},
        {"an optional parameter read as required",
         [&](Router& r) {
             r.Add(Get<TextArgs>("/o", {Bind(&TextArgs::text, ParamRule::Text("t", 8).Optional())}, ignore));
         },
         "is optional but received as required"},
        {"a required parameter read as optional",
         [&](Router& r) { r.Add(Get<MaybeArgs>("/o", {Bind(&MaybeArgs::text, text("t"))}, ignore)); },
         "is required but received as optional"},
        {"a parameter declared twice",
         [&](Router& r) {
             r.Add(Get<TextArgs>("/t", {Bind(&TextArgs::text, text("t")), Bind(&TextArgs::text, text("t"))},
                                 ignore));
         },
         "declared twice"},
        {"a parameter name that is no identifier",
         [&](Router& r) { r.Add(Get<TextArgs>("/t", {Bind(&TextArgs::text, text("a b"))}, ignore)); },
         "is not letters, digits and '_'"},
        {"the same path twice",
         [&](Router& r) {
             // The first call must be accepted; the second is the one expected to throw.
             r.Add(Get<NoArgs>("/same", {}, ignore));
             r.Add(Get<NoArgs>("/same", {}, ignore));
         },
         "same method and path"},
        {"a body on a GET route", [&](Router& r) { r.Add(Get<NoArgs>("/g", {}, ignore).TakesBody(10)); },
         "a GET route takes no body"},
    };
    for (const auto& c : cases) {
        // A new router for each case, because "/o" and "/t" occur in several cases and would
        // otherwise run into the check for a repeated path.
        Router router;
        try {
            c.add(router);
            // Reached when the route was accepted. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

} // namespace
