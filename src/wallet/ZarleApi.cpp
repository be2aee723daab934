#include "src/wallet/ZarleApi.h"

#include "src/net/BuiltInEndpoints.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/wallet/ZarleData.h"

namespace Tovaro::Networking {

const LocalizeURL::URLId& ZarleApi::newFlowPointsUrl() {
    return LocalizeURL::NewFlowPointsURLId();
}

Engine::RoutineHandle ZarleApi::SetPointsGainType(const std::string& type, int points) {
    auto url = newFlowPointsUrl().GetURLFormat(Data::ZarleData::ProvisionalDeviceID(), type, points);
    if (!url)
        return {};
    return NetworkRequestCoroutines::AsyncClassRequestURL<ResultPoints>(*url, &ZarleApi::CallBackNewFlow);
}

Engine::RoutineHandle ZarleApi::SetPointsGainType(const std::string& type, int points,
                                                  const std::string& deviceId,
                                                  std::function<void(std::optional<ResultPoints>)> callback) {
    auto url = newFlowPointsUrl().GetURLFormat(deviceId, type, points);
    if (!url)
        return {};
    return NetworkRequestCoroutines::AsyncClassRequestURL<ResultPoints>(*url, std::move(callback));
}

void ZarleApi::CallBackNewFlow(std::optional<ResultPoints> reply) {
    if (reply && reply->success)
        Data::ZarleData::SetZarlePoints(Data::ZarleData::ZarlePoints() + reply->points);
}

} // namespace Tovaro::Networking
