/*
 * Configures the ad network connection and keeps a component on a persistent object to run the
 * adverts' request routines. Initialize has to come first: without the host, Run drops the routine
 * and returns false, which LoadAd turns into a failure event.
 */
#include "sdk/ads/MobileAds.h"

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "sdk/ads/AdNetworkConnection.h"

namespace Sdk::Ads {

namespace {

class AdsHost : public Engine::Component {};

Engine::Ref<AdsHost>& Host() {
    static Engine::Ref<AdsHost> host;
    return host;
}

} // namespace

void MobileAds::Initialize(const std::string& host, const std::string& device, std::function<void()> done) {
    AdNetworkConnection::Configure(host, device);
    // A repeated Initialize changes the connection's settings but keeps a living host, together
    // with the routines started on it.
    if (!Host().Get()) {
        if (Engine::SceneObject* object = Engine::CreateObject("MobileAds")) {
            Engine::DontDestroyOnLoad(object);
            Host() = Engine::Ref<AdsHost>(object->AddComponent<AdsHost>());
        }
    }
    if (done)
        done();
}

bool MobileAds::IsInitialized() {
    return Host().Get() != nullptr && AdNetworkConnection::Configured();
}

bool MobileAds::Run(Engine::Routine routine) {
    AdsHost* host = Host().Get();
    if (!host) {
        Engine::Log::Warning("MobileAds: an advert was asked for before Initialize");
        return false;
    }
    host->StartRoutine(std::move(routine));
    return true;
}

} // namespace Sdk::Ads
