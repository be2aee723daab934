/*
 * Turns the update service's JSON reply into an AppUpdateInfo by comparing the version it offers
 * with the installed one. The work waits until a getter is called after the web request is done:
 * Settle then fills info or error once, and later getters read that stored outcome. Until then
 * they report no success, an empty result and an empty error. Read does the parsing without
 * needing a request, so it also works on a body alone.
 */
#include "sdk/updates/AppUpdateInfoRequest.h"

#include "common/AppVersion.h"

#include <nlohmann/json.hpp>

namespace Sdk::Updates {

AppUpdateInfoRequest::AppUpdateInfoRequest(Engine::WebRequest request, std::string installedVersion,
                                           bool updateInProgress)
    : request(std::move(request)), installedVersion(std::move(installedVersion)),
      updateInProgress(updateInProgress) {}

std::optional<AppUpdateInfo> AppUpdateInfoRequest::Read(const std::string& body,
                                                        const std::string& installedVersion,
                                                        bool updateInProgress, std::string& error) {
    // The false argument turns exceptions off: text that is not JSON gives a discarded value,
    // which then fails the is_object test.
    auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object() || !json.contains("success") || !json["success"].is_boolean() ||
        !json["success"].get<bool>()) {
        error = "the update service's reply is not a successful JSON object";
        return std::nullopt;
    }
    const auto version = json.find("version");
    // A null version is accepted and means that nothing is offered; a missing one, or a number, is
    // refused.
    if (version == json.end() || !(version->is_null() || version->is_string())) {
        error = "the update service's reply has no version member";
        return std::nullopt;
    }
    AppUpdateInfo info;
    info.installedVersion = installedVersion;
    std::optional<Common::AppVersion> available;
    if (version->is_string()) {
        info.availableVersion = version->get<std::string>();
        available = Common::AppVersion::Parse(info.availableVersion);
        if (!available) {
            error =
                "the update service's reply names no version: '" + info.availableVersion.substr(0, 40) + "'";
            return std::nullopt;
        }
    }
    const auto installed = Common::AppVersion::Parse(installedVersion);
    // The order matters: an update in progress wins over any comparison, and an installed version
    // that cannot be parsed gives Unknown. An equal or older offer, or none, ends as
    // UpdateNotAvailable.
    if (updateInProgress)
        info.updateAvailability = UpdateAvailability::DeveloperTriggeredUpdateInProgress;
    else if (!installed)
        info.updateAvailability = UpdateAvailability::Unknown;
    else if (available && *available > *installed)
        info.updateAvailability = UpdateAvailability::UpdateAvailable;
    else
        info.updateAvailability = UpdateAvailability::UpdateNotAvailable;
    return info;
}

void AppUpdateInfoRequest::Settle() const {
    if (settled || !request.IsDone())
        return;
    // Set before the outcome is known, so a failed request counts as settled too.
    settled = true;
    if (!request.Succeeded()) {
        error = "the update service could not be reached: " + request.Error();
        return;
    }
    info = Read(request.Body(), installedVersion, updateInProgress, error);
}

bool AppUpdateInfoRequest::IsSuccessful() const {
    Settle();
    return info.has_value();
}

const AppUpdateInfo& AppUpdateInfoRequest::Result() const {
    // Gives the returned reference something to refer to when there is no information; its
    // availability is Unknown.
    static const AppUpdateInfo none;
    Settle();
    return info ? *info : none;
}

const std::string& AppUpdateInfoRequest::Error() const {
    Settle();
    return error;
}

} // namespace Sdk::Updates
