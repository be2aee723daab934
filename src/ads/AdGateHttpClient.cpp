/*
 * Runs GET requests as coroutines and reports their outcome through callbacks. SendRequest does
 * the work and fills one response record; CallAPI starts it on a component, while
 * GetConversionDetails awaits it directly and turns the body into a typed reply. Failures of the
 * method, the transport and the parsing all reach the caller as an error text and not as an
 * exception.
 */
#include "src/ads/AdGateHttpClient.h"

#include "engine/record/JsonRecord.h"
#include "engine/web/WebRequest.h"

namespace Tovaro::Ads {

namespace {

const std::vector<Engine::WebHeader> kBaseHeaders = {
    {"Accept", "application/json; charset=UTF-8"},
    {"Content-Type", "application/json; charset=UTF-8"},
    {"Access-Control-Allow-Credentials", "true"},
    {"Access-Control-Allow-Headers", "Accept, X-Access-Token, X-Application-Name, X-Request-Sent-Time"},
    {"Access-Control-Allow-Methods", "GET, POST, DELETE, PUT, OPTIONS, HEAD"},
    {"Access-Control-Allow-Origin", "*"},
};

// 262144 bytes, handed to each request as the limit for its response body.
constexpr std::size_t kMaxBodyBytes = 256 * 1024;

} // namespace

// An unlisted status gives an empty text, not an error, so SendRequest can join the result to the
// body without a test.
std::string AdGateHttpClient::StatusMessage(long status) {
    switch (status) {
    case 400:
        return "Bad Request -- Your request has an error";
    case 401:
        return "Unauthroized -- Your session_token is invalid";
    case 402:
        return "Payment Required -- Payment failed. Insufficient funds, etc.";
    case 403:
        return "Forbidden -- You do not have access";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 406:
        return "Not Acceptable -- Purchasing is disabled";
    case 409:
        return "Conflict -- Your state is most likely not aligned with the servers.";
    case 429:
        return "Too Many Requests -- You're being limited for sending too many requests too quickly.";
    case 500:
        return "Internal Server Error -- We had a problem with our server. Try again later.";
    case 503:
        return "Service Unavailable -- We're either offline for maintenance, or an error that should be "
               "solvable by "
               "calling again later was triggered.";
    default:
        return "";
    }
}

// The last argument is unnamed because it has no effect here. The strings and the callback are
// moved on, since SendRequest takes them by value.
Engine::RoutineHandle AdGateHttpClient::CallAPI(Engine::Component& host, std::string url,
                                                AdGateHTTPMethod httpMethod, std::string payload,
                                                OnComplete onComplete, bool) {
    return host.StartRoutine(
        SendRequest(std::move(url), httpMethod, std::move(payload), std::move(onComplete)));
}

// The parameters are values and not references because a coroutine outlives the call that created
// it: they must still exist after the co_await. The payload is unnamed, as a GET sends none.
Engine::Routine AdGateHttpClient::SendRequest(std::string url, AdGateHTTPMethod method, std::string,
                                              OnComplete onComplete,
                                              std::map<std::string, std::string> extraHeaders) {
    AdGateDefaultResponse response;
    // Refused before any request is made, so the status code keeps its initial value and the
    // caller has to go by the error text.
    if (method != AdGateHTTPMethod::GET) {
        // Reported to the caller like any failed request, never thrown through the frame loop.
        response.Error = "Invalid HTTP Method";
        if (onComplete)
            onComplete(response);
        co_return;
    }
    Engine::WebRequestOptions options;
    options.maxResponseBytes = kMaxBodyBytes;
    options.headers = kBaseHeaders;
    // Extra headers are appended after the fixed ones and replace none of them, so a repeated name
    // is in the list twice.
    for (const auto& [name, value] : extraHeaders)
        options.headers.push_back({name, value});
    auto request = Engine::WebRequest::Get(url, options);
    co_await request;
    response.statusCode = static_cast<int>(request.StatusCode());
    response.text = request.Body();
    if (!request.Succeeded()) {
        // The body is kept in the error because the table covers few statuses. A 404 with body
        // "gone" gives "Not Found gone"; a 502 gives " gone", with the leading space.
        response.Error = StatusMessage(request.StatusCode()) + " " + request.Body();
        response.success = false;
    } else {
        response.success = true;
    }
    // The response is a local of this coroutine passed by reference, so a receiver that needs it
    // later has to copy it, as GetConversionDetails does.
    if (onComplete)
        onComplete(response);
}

Engine::Routine GetConversionDetails(std::string url,
                                     std::function<void(const AdGateConversionResponse&)> onSuccess,
                                     std::function<void(const std::string&, int)> onFailure) {
    AdGateDefaultResponse outcome;
    // The callback may write to outcome by reference because this coroutine waits here until
    // SendRequest has ended, which keeps the local alive.
    co_await AdGateHttpClient::SendRequest(std::move(url), AdGateHTTPMethod::GET, "",
                                           [&outcome](const AdGateDefaultResponse& r) { outcome = r; });
    if (!outcome.success) {
        if (onFailure)
            onFailure(outcome.Error, outcome.statusCode);
        co_return;
    }
    // The request itself succeeded by now, so a parsing failure reports the status of a successful
    // request: onFailure can receive 200 and must not take the status alone as the reason.
    auto parsed = Engine::FromJsonText<AdGateConversionResponse>(outcome.text);
    if (!parsed) {
        // A body that is not the reply's JSON is a failure of the query, not an exception.
        if (onFailure)
            onFailure("the reply is not a conversion list: " + parsed.ErrorText(), outcome.statusCode);
        co_return;
    }
    AdGateConversionResponse reply = std::move(*parsed);
    // Filled in after parsing, so these members hold the raw body and the HTTP outcome whatever
    // the JSON put there.
    reply.text = outcome.text;
    reply.statusCode = outcome.statusCode;
    reply.success = true;
    if (onSuccess)
        onSuccess(reply);
}

} // namespace Tovaro::Ads
