// The AdGate module's own small HTTP client: a GET with its fixed headers, the body in memory, and an
// outcome that names the failure by the HTTP status. Any other method fails through the callback.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "src/ads/AdGateResponses.h"

#include <functional>
#include <map>
#include <string>

namespace Tovaro::Ads {

enum class AdGateHTTPMethod {
    GET = 0,
    POST = 1,
    DELETE = 2,
    PUT = 3,
    HEAD = 4,
    CREATE = 5,
    OPTIONS = 6,
    PATCH = 7,
    UPLOAD = 8
};

class AdGateHttpClient {
public:
    using OnComplete = std::function<void(const AdGateDefaultResponse&)>;

    // The message of the status table ("Not Found" for 404), empty for any other status.
    static std::string StatusMessage(long status);
    // Runs SendRequest on the host component. The wall's queries need no session, so useAuthToken adds
    // nothing.
    static Engine::RoutineHandle CallAPI(Engine::Component& host, std::string url,
                                         AdGateHTTPMethod httpMethod, std::string payload,
                                         OnComplete onComplete, bool useAuthToken = false);
    static Engine::Routine SendRequest(std::string url, AdGateHTTPMethod method, std::string payload,
                                       OnComplete onComplete,
                                       std::map<std::string, std::string> extraHeaders = {});
};

// The conversion query: the parsed reply to onSuccess, or the error text and the status to onFailure.
Engine::Routine GetConversionDetails(std::string url,
                                     std::function<void(const AdGateConversionResponse&)> onSuccess,
                                     std::function<void(const std::string&, int)> onFailure);

} // namespace Tovaro::Ads
