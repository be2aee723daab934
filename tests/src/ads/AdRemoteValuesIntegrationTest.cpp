// The adverts read the game's remote configuration against the real server's stand-in: nothing is set up
// before it is ready, then the server's values win over the shipped defaults, which serve every key the
// server does not set.
#include "engine/scene/SceneObject.h"
#include "sdk/remoteconfig/FirebaseApp.h"
#include "src/ads/AdmobManager.h"
#include "src/ads/RemoteValues.h"
#include "src/remote/FirebaseInit.h"
#include "src/remote/FirebaseRemoteConfigManager.h"
#include "src/remote/ParamRemote.h"
#include "tests/support/LaunchFixture.h"

using Tovaro::Ads::AdmobManager;
using Tovaro::Ads::RemoteValues;
using Tovaro::Remote::FirebaseInit;
using Tovaro::Remote::FirebaseRemoteConfigManager;

namespace {

class AdRemoteValuesTest : public TestSupport::LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        Forget();
    }
    void TearDown() override {
        if (AdmobManager::inst)
            Engine::DestroyImmediate(AdmobManager::inst->sceneObject());
        Forget();
        LaunchFixture::TearDown();
    }
    static void Forget() {
        RemoteValues::Set(nullptr);
        FirebaseInit::ResetForTests();
        FirebaseRemoteConfigManager::ResetForTests();
        Sdk::RemoteConfig::FirebaseApp::SetDependencyStatus(Sdk::RemoteConfig::DependencyStatus::Available);
    }
    // Remote configuration with the shipped defaults, then the advert manager, as the scenes compose them.
    AdmobManager* Compose() {
        auto* manager =
            Engine::CreateObject("FirebaseRemoteConfigManager")->AddComponent<FirebaseRemoteConfigManager>();
        auto defaults = Tovaro::Remote::RemoteDefaults::LoadShipped();
        EXPECT_TRUE(defaults) << defaults.ErrorText();
        if (defaults)
            manager->paramRemoteInts = defaults->paramRemoteInts;
        manager->service.serviceUrl = server->Base() + "/remoteconfig/v1/fetch";
        manager->service.device = device->identifier;
        manager->service.cacheFile = TestSupport::FreshTempDir("ad-remote") / "activated.json";
        manager->service.timeLimit = std::chrono::milliseconds(3000);
        Engine::CreateObject("FirebaseInit")->AddComponent<FirebaseInit>();
        return Engine::CreateObject("AdmobManager")->AddComponent<AdmobManager>();
    }
};

TEST_F(AdRemoteValuesTest, TheAdvertsWaitForRemoteConfigurationAndReadItsValues) {
    Ctl({"config", "set", "AdOpenBannerFrequency", "7", "--type", "int"});
    AdmobManager* ads = Compose();
    EXPECT_FALSE(RemoteValues::Current().IsInitialized());
    EXPECT_EQ(ads->adOpenBannerFrequency, 0) << "set up before remote configuration was ready";
    ASSERT_TRUE(TestSupport::StepUntil(
        app, [] { return FirebaseRemoteConfigManager::isInitialized; }, 8));
    EXPECT_TRUE(RemoteValues::Current().IsInitialized());
    EXPECT_EQ(ads->adOpenBannerFrequency, 7);
    struct Row {
        const char* key;
        int64_t value;
    };
    // The server's value, then the shipped defaults of data/Remote/RemoteConfigDefaults.json.
    const Row rows[] = {{"AdOpenBannerFrequency", 7},
                        {"IntertitialWin", 5},
                        {"IntertitialGameOver", 3},
                        {"IntertitialMap", 6}};
    for (const Row& row : rows)
        EXPECT_EQ(RemoteValues::Current().GetValueLong(row.key), row.value) << row.key;
}

} // namespace
