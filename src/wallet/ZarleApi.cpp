#include "src/wallet/ZarleApi.h"

#include "src/net/BuiltInEndpoints.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/wallet/PointsOutbox.h"
#include "src/wallet/PointsOutboxSender.h"
#include "src/wallet/ZarleData.h"

namespace Tovaro::Networking {

const LocalizeURL::URLId& ZarleApi::newFlowPointsUrl() {
    return LocalizeURL::NewFlowPointsURLId();
}

Engine::RoutineHandle ZarleApi::SetPointsGainType(const std::string& type, int points) {
    if (!QueuePointsGain(type, points)) {
        // The outbox cannot be written (disk full, no folder): the gain is still tried once.
        auto url = newFlowPointsUrl().GetURLFormat(Data::ZarleData::ProvisionalDeviceID(), type, points);
        if (!url)
            return {};
        return NetworkRequestCoroutines::AsyncClassRequestURL<ResultPoints>(*url, &ZarleApi::CallBackNewFlow);
    }
    return SendQueuedGains();
}

bool ZarleApi::QueuePointsGain(const std::string& type, int points) {
    const bool kept = PointsOutbox::Add(type, points).Ok();
    if (kept)
        PointsOutboxSender::changed.Invoke();
    return kept;
}

Engine::RoutineHandle ZarleApi::SendQueuedGains() {
    return PointsOutboxSender::SendNow();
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
    if (!reply || !reply->success)
        return;
    if (reply->balance >= 0)
        Data::ZarleData::SetZarlePoints(reply->balance);
    else
        Data::ZarleData::SetZarlePoints(Data::ZarleData::ZarlePoints() + reply->points);
}

} // namespace Tovaro::Networking
