// The advert tests' common ground: the real server on loopback as the game's store host (its ad network
// stand-in answers the ad requests), no remote values, and the engine driven with the network in real time.
#pragma once

#include "engine/app/TestApplication.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/web/WebRequest.h"
#include "server/adnet/AdNetwork.h"
#include "server/store/Store.h"
#include "src/ads/AdmobManager.h"
#include "src/ads/RemoteValues.h"
#include "src/core/BuildSettings.h"
#include "tests/support/LocalDataFixture.h"
#include "tests/support/ServerProcess.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

class AdsFixture : public LocalDataFixture {
protected:
    void SetUp() override {
        LocalDataFixture::SetUp();
        ASSERT_TRUE(server.Started()) << server.Output();
        auto settings = Tovaro::BuildSettings::Instance();
        settings.storeHost = server.Base();
        Tovaro::BuildSettings::Set(settings);
        Tovaro::Ads::RemoteValues::Set(std::make_shared<Tovaro::Ads::DefaultRemoteValues>(
            std::map<std::string, int64_t, std::less<>>{}));
    }
    void TearDown() override {
        if (Tovaro::Ads::AdmobManager::inst)
            Engine::DestroyImmediate(Tovaro::Ads::AdmobManager::inst->sceneObject());
        Tovaro::Ads::RemoteValues::Set(nullptr);
        Tovaro::BuildSettings::Reset();
        LocalDataFixture::TearDown();
    }
    // The network's unit answers with this fill (per thousand), no failures and a 100 ms load.
    void SetUnit(const std::string& unit, const std::string& format, int64_t fillPermille) {
        Server::StoreConfig config;
        config.sqlitePath = server.Database().string();
        Server::Store::Open(config)->Write([&](Server::SqlConnection& c) {
            Server::AdNetwork::Set(c, unit, {fillPermille, 0, 100, 1, format});
        });
    }
    Engine::SceneObject* Find(std::string_view path) {
        Engine::SceneObject* found = app.Scenes().GetActiveScene().FindByPath(path);
        return found ? found : app.Scenes().PersistentScene().FindByPath(path);
    }
    void Frames(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) {
            Engine::WebRequest::WaitForActivity(2);
            app.Step(0.1f);
        }
    }
    void CloseOverlay() {
        Engine::SceneObject* close = Find("AdOverlay/Card/Close");
        ASSERT_NE(close, nullptr);
        close->GetComponent<Engine::Button>()->onClick.Invoke();
        app.Step(0.01f);
    }

    TestSupport::ServerProcess server;
    Engine::TestApplication app;
};
