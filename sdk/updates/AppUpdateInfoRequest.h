// The asynchronous request of the app-update information: awaited by a routine, then successful with the
// information, or not with the reason.
#pragma once

#include "engine/web/WebRequest.h"
#include "sdk/updates/AppUpdateInfo.h"

#include <optional>
#include <string>

namespace Sdk::Updates {

class AppUpdateInfoRequest {
public:
    AppUpdateInfoRequest(Engine::WebRequest request, std::string installedVersion, bool updateInProgress);

    bool IsDone() const { return request.IsDone(); }
    // Valid once done. A reply that is not the service's form (no "success", a version that is no version)
    // is a failure, as no reply at all is.
    bool IsSuccessful() const;
    const AppUpdateInfo& Result() const;
    const std::string& Error() const;

    // The information the service's reply body gives for the installed version, or why the body is refused.
    static std::optional<AppUpdateInfo> Read(const std::string& body, const std::string& installedVersion,
                                             bool updateInProgress, std::string& error);

private:
    void Settle() const;

    Engine::WebRequest request;
    std::string installedVersion;
    bool updateInProgress = false;
    mutable bool settled = false;
    mutable std::optional<AppUpdateInfo> info;
    mutable std::string error;
};

} // namespace Sdk::Updates
