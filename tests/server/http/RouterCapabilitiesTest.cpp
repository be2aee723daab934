// The pure dispatch of what the web pages and uploads need: bodies under a cap read by one helper, path
// segments checked like parameters, request headers read and reply headers set, HTML routes refusing with an
// escaped page.
#include "server/http/Html.h"
#include "server/http/Router.h"
#include "tests/server/DispatchHelper.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Server;
using nlohmann::json;
using ServerTest::Dispatch;

namespace {

using boost::asio::awaitable;

// These tests hand Request objects straight to a router and look at the Reply, with no socket or
// server thread in between. TestRouter builds the same small route table for each test, and its
// handlers echo the typed values they were given. The refusal tests are tables of requests with
// the expected status and a piece of the expected message. A global counter shows whether a
// handler ran, so a test that checks it must first set it to zero.
struct FormArgs {
    std::string name;
    int64_t count = 0;
};

struct CepArgs {
    std::string cep;
};

// Counts the handler's runs, so a refused request is seen to reach no handler.
int handled = 0;

// The handlers capture nothing from this function, so the router can be returned and used after it
// ends.
Router TestRouter() {
    Router router;
    // The name and count rules apply to a form field, a JSON field and a query parameter alike.
    // The cap of 64 bytes is on the raw body, before any decoding.
    router.Add(Post<FormArgs>("/form",
                              {Bind(&FormArgs::name, ParamRule::Text("name", 20)),
                               Bind(&FormArgs::count, ParamRule::Integer("count", 0, 100))},
                              [](FormArgs a, const Request&) -> awaitable<Reply> {
                                  ++handled;
                                  co_return Reply::Ok({{"name", a.name}, {"count", a.count}});
                              })
                   .TakesBody(64));
    // A maximum and a minimum of 8 together accept only exactly eight digits. The slash at the end
    // belongs to the pattern.
    router.Add(
        Get<CepArgs>("/viacep/ws/{cep}/json/",
                     {Bind(&CepArgs::cep, ParamRule::Text("cep", 8, "0123456789").MinLength(8).Personal())},
                     [](CepArgs a, const Request&) -> awaitable<Reply> {
                         ++handled;
                         co_return Reply::Ok({{"cep", a.cep}});
                     }));
    router.Add(Get<NoArgs>("/headers", {}, [](NoArgs, const Request& r) -> awaitable<Reply> {
        // The dash stands for a missing header, so absence shows in the JSON. The names are
        // written in mixed case on purpose, because the lookup must ignore case.
        Reply reply = Reply::Ok({{"host", r.Header("Host").value_or("-")},
                                 {"origin", r.Header("origin").value_or("-")},
                                 {"session", r.Cookie("session").value_or("-")},
                                 {"range", r.Header("RANGE").value_or("-")}});
        reply.AddHeader("Set-Cookie", "session=abc; HttpOnly; SameSite=Strict");
        reply.AddHeader("Set-Cookie", "theme=dark");
        reply.SetHeader("Content-Security-Policy", "default-src 'none'");
        reply.SetHeader("Cache-Control", "max-age=60");
        reply.SetHeader("Location", "/elsewhere");
        co_return reply;
    }));
    // Takes the same fields as /form, so the two routes differ in how they answer and not in what
    // they accept.
    router.Add(Post<FormArgs>("/page",
                              {Bind(&FormArgs::name, ParamRule::Text("name", 20)),
                               Bind(&FormArgs::count, ParamRule::Integer("count", 0, 100))},
                              [](FormArgs, const Request&) -> awaitable<Reply> {
                                  ++handled;
                                  co_return Reply::Html(200, "<p>ok</p>");
                              })
                   .TakesBody(64)
                   .HtmlErrors());
    return router;
}

TEST(RouterCapabilitiesTest, AFormAndAJsonBodyGiveTheHandlerTheSameTypedValues) {
    const Router router = TestRouter();
    const json expected = json::parse(R"({"name":"Ana Maria","count":7})");
    // The '+' is decoded to a space and the text 7 becomes a number, as the typed JSON reply
    // shows.
    EXPECT_EQ(Dispatch(router,
                       Request::Post("/form", "application/x-www-form-urlencoded", "name=Ana+Maria&count=7"))
                  .JsonBody(),
              expected);
    // The charset after the media type must not stop the body from being read as JSON.
    EXPECT_EQ(Dispatch(router, Request::Post("/form", "application/json; charset=utf-8",
                                             R"({"name":"Ana Maria","count":7})"))
                  .JsonBody(),
              expected);
    // A JSON number and its text are the same to the rules; a query and a body together make one set.
    EXPECT_EQ(Dispatch(router, Request::Post("/form?count=7", "application/json", R"({"name":"Ana Maria"})"))
                  .JsonBody(),
              expected);
}

// The error is only a part of the message, so the wording around it may change.
struct BodyCase {
    const char* what;
    Request request;
    int status;
    const char* error;
};

// A chunked request states no length in advance, so the one that Post filled in is cleared.
Request Chunked(Request request) {
    request.chunked = true;
    request.contentLength.reset();
    return request;
}

// The path is a valid one, which leaves the body as the only reason to refuse.
Request GetWithBody() {
    Request request = Request::Get("/viacep/ws/01001000/json/");
    request.contentLength = 5;
    request.body = "hello";
    return request;
}

// Changes only the declared length and leaves the body as it is, so the two can disagree.
Request Declared(Request request, uint64_t length) {
    request.contentLength = length;
    return request;
}

TEST(RouterCapabilitiesTest, BadBodiesAreRefusedByStatusAndReachNoHandler) {
    const Router router = TestRouter();
    const std::string form = "application/x-www-form-urlencoded";
    // The first body is 5 + 80 + 8 = 93 bytes against a cap of 64. In the second the body is only
    // 14 bytes, so the declared length alone is enough for a 413. In the last row the name comes
    // once from the query and once from the body, which count as one set, so neither silently
    // wins.
    const BodyCase cases[] = {
        {"a body over the cap", Request::Post("/form", form, "name=" + std::string(80, 'a') + "&count=1"),
         413, "at most 64 bytes"},
        {"a declared length over the cap", Declared(Request::Post("/form", form, "name=a&count=1"), 1000000),
         413, "at most 64 bytes"},
        {"a chunked body where none is taken", Chunked(Request::Post("/form", form, "name=a&count=1")), 411,
         "chunked"},
        {"a body on a GET route", GetWithBody(), 400, "a GET request carries no body"},
        {"a body of another type", Request::Post("/form", "text/plain", "name=a&count=1"), 415, "neither"},
        {"a body without a type", Request::Post("/form", "", "name=a&count=1"), 415, "neither"},
        {"JSON that is not an object", Request::Post("/form", "application/json", "[1,2]"), 400,
         "not a JSON object"},
        {"JSON cut short", Request::Post("/form", "application/json", R"({"name":"a")"), 400,
         "not valid JSON"},
        {"a nested JSON field", Request::Post("/form", "application/json", R"({"name":{"x":1},"count":1})"),
         400, "field 'name'"},
        {"a fraction for a whole number",
         Request::Post("/form", "application/json", R"({"name":"a","count":1.5})"), 400, "field 'count'"},
        {"a form escape cut short", Request::Post("/form", form, "name=a%2&count=1"), 400,
         "percent-encoding"},
        {"a field out of range", Request::Post("/form", form, "name=a&count=101"), 400,
         "'count' is out of range"},
        {"a field given twice", Request::Post("/form?name=b", form, "name=a&count=1"), 400,
         "'name' is repeated"},
    };
    // Other tests raise the same counter, so it starts again from zero here.
    handled = 0;
    for (const auto& c : cases) {
        Reply reply = Dispatch(router, c.request);
        EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.body;
        EXPECT_EQ(reply.JsonBody()["success"], false) << c.what;
        // A reply without an error field gives an empty text here, which fails the check instead
        // of throwing.
        EXPECT_NE(reply.JsonBody().value("error", "").find(c.error), std::string::npos)
            << c.what << ": " << reply.body;
    }
    EXPECT_EQ(handled, 0);
}

// The error is looked at only when the status is not 200.
struct SegmentCase {
    const char* target;
    int status;
    const char* error;
};

TEST(RouterCapabilitiesTest, PathSegmentsAreCheckedLikeParameters) {
    const Router router = TestRouter();
    // The checks run on the decoded segment: %2E%2E is refused just like '..'. In 0100%00000 the
    // escape is one character, so the segment has 4 + 1 + 3 = 8 and its length alone would not
    // give it away. A path without the final slash matches no route and gives 404, not 400. In the
    // last row the segment and the query both supply cep, which is a repeat even though the route
    // takes it from the path.
    const SegmentCase cases[] = {
        {"/viacep/ws/01001000/json/", 200, ""},
        {"/viacep/ws/0100100/json/", 400, "'cep' is shorter than 8"},
        {"/viacep/ws/0100100a/json/", 400, "'cep' holds a character that is not allowed"},
        {"/viacep/ws/01001000/json", 404, "unknown endpoint"},
        {"/viacep/ws/../json/", 400, "'..' segment"},
        {"/viacep/ws/%2E%2E/json/", 400, "'..' segment"},
        {"/viacep/ws/0100%2F1000/json/", 400, "encoded '/'"},
        {"/viacep/ws/0100%00000/json/", 400, "NUL"},
        {"/viacep/ws/%ZZ/json/", 400, "percent-encoding"},
        {"/viacep/ws/01001000/json/?cep=99999999", 400, "'cep' is repeated"},
    };
    handled = 0;
    for (const auto& c : cases) {
        Reply reply = Dispatch(router, Request::Get(c.target));
        EXPECT_EQ(reply.status, c.status) << c.target << ": " << reply.body;
        if (c.status != 200) {
            EXPECT_NE(reply.JsonBody().value("error", "").find(c.error), std::string::npos)
                << c.target << ": " << reply.body;
        }
    }
    // Only the first row is valid, so exactly one handler run is expected.
    EXPECT_EQ(handled, 1);
    Reply served = Dispatch(router, Request::Get("/viacep/ws/01001000/json/"));
    EXPECT_EQ(served.JsonBody(), json::parse(R"({"cep":"01001000"})"));
    // A postal code is personal: the access log sees the route's shape, not the code.
    EXPECT_EQ(served.loggedPath, "/viacep/ws/{cep}/json/");
    // Stops the test if the list is empty, because the next line reads its first entry.
    ASSERT_EQ(served.loggedParams.size(), 1u);
    // The parameter is still listed, but with its value withheld.
    EXPECT_EQ(served.loggedParams[0].second, std::nullopt);
}

TEST(RouterCapabilitiesTest, HandlersReadRequestHeadersAndSetReplyHeaders) {
    const Router router = TestRouter();
    Request request = Request::Get("/headers");
    request.headers.Add("Host", "127.0.0.1:8765");
    request.headers.Add("Origin", "http://127.0.0.1:8765");
    // The session cookie stands second and in quotes; the handler gets s-42 without them.
    request.headers.Add("Cookie", "theme=dark; session=\"s-42\"");
    request.headers.Add("Range", "bytes=0-9");
    Reply reply = Dispatch(router, request);
    EXPECT_EQ(reply.JsonBody(), json::parse(R"({"host":"127.0.0.1:8765","origin":"http://127.0.0.1:8765",
                                                "session":"s-42","range":"bytes=0-9"})"));
    // Both cookies are kept, and the lookup ignores case here too.
    EXPECT_EQ(reply.headers.All("set-cookie").size(), 2u);
    EXPECT_EQ(reply.headers.Get("Content-Security-Policy"), "default-src 'none'");
    EXPECT_EQ(reply.headers.Get("Cache-Control"), "max-age=60");
    EXPECT_EQ(reply.headers.Get("Location"), "/elsewhere");
    // No value may smuggle in a header of its own.
    EXPECT_THROW(reply.SetHeader("Location", "/x\r\nSet-Cookie: admin=1"), std::logic_error);
    // Without a Cookie header the lookup gives nothing and the handler's dash appears.
    EXPECT_EQ(Dispatch(router, Request::Get("/headers")).JsonBody()["session"], "-");
}

TEST(RouterCapabilitiesTest, AnHtmlRouteRefusesWithAnEscapedPage) {
    const Router router = TestRouter();
    // The escapes decode to a script tag, which is no whole number, so the count rule refuses it.
    Reply reply = Dispatch(
        router, Request::Post("/page", "application/x-www-form-urlencoded", "name=a&count=%3Cscript%3E"));
    EXPECT_EQ(reply.status, 400);
    EXPECT_EQ(reply.contentType, "text/html; charset=utf-8");
    // The quotes around the parameter's name arrive escaped, which shows that the message went
    // through the escaping.
    EXPECT_NE(reply.body.find("parameter &#39;count&#39; is not a whole number"), std::string::npos)
        << reply.body;
    EXPECT_EQ(reply.body.find("<script>"), std::string::npos) << reply.body;
    // 100 bytes are over the cap of 64, and a refusal made before the fields are read must be a
    // page as well.
    Reply big =
        Dispatch(router, Request::Post("/page", "application/x-www-form-urlencoded", std::string(100, 'x')));
    EXPECT_EQ(big.status, 413);
    EXPECT_EQ(big.contentType, "text/html; charset=utf-8");
}

} // namespace
