// The country reports, the geolocation stand-in and the update stand-in through the pure dispatch, on a real
// store and writer but without a socket.
#include "server/routes/CountryRoutes.h"
#include "server/country/DeviceCountries.h"
#include "server/country/GeoAnswers.h"
#include "server/ledger/GroupCommitter.h"
#include "server/ledger/Ledger.h"
#include "server/routes/GeoRoutes.h"
#include "server/routes/UpdateRoutes.h"
#include "server/store/Store.h"
#include "server/updates/AppVersions.h"
#include "tests/server/DispatchHelper.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

using namespace Server;
using nlohmann::json;

namespace {

class CountryRoutesTest : public testing::Test {
protected:
    void SetUp() override {
        StoreConfig config;
        config.sqlitePath = (TestSupport::FreshTempDir("country-routes") / "ledger.db").string();
        store = Store::Open(config);
        committer = std::make_unique<GroupCommitter>(*store, Ledger::LockDevices);
        services = std::make_unique<RouteServices>(RouteServices{*store, *committer, rules});
        CountryRoutes::Register(router, *services);
        GeoRoutes::Register(router, *services);
        UpdateRoutes::Register(router, *services);
    }
    void TearDown() override { committer->Stop(); }
    Reply Get(const std::string& target, const std::string& remote = "127.0.0.1:40000") {
        Request request = Request::Get(target);
        request.remote = remote;
        return ServerTest::Dispatch(router, request);
    }
    void SetGeo(const std::string& address, GeoAnswer answer) {
        store->Write([&](SqlConnection& c) { GeoAnswers::Set(c, address, answer); });
    }
    std::optional<DeviceCountry> Stored(const std::string& device) {
        return store->Read([&](SqlConnection& c) { return DeviceCountries::Of(c, device); });
    }

    EntryRules rules{LedgerSettings{60, 10}};
    std::unique_ptr<Store> store;
    std::unique_ptr<GroupCommitter> committer;
    std::unique_ptr<RouteServices> services;
    Router router;
};

TEST_F(CountryRoutesTest, BothReportPathsStoreTheCountryWithTheLookupOfTheCallersAddress) {
    SetGeo("", {GeoAnswer::Mode::Code, "BR"});
    SetGeo("10.1.2.3", {GeoAnswer::Mode::Code, "PT"});
    EXPECT_EQ(Get("/api/user/country?onesignal_id=dev-a&country=PT", "10.1.2.3:5000").JsonBody(),
              json::parse(R"({"success":true})"));
    EXPECT_EQ(Get("/tovaro/update-country?onesignal_id=dev-b&country=US").JsonBody(),
              json::parse(R"({"success":true})"));
    auto a = Stored("dev-a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->country, "PT");
    EXPECT_EQ(a->lookupCountry, "PT");
    EXPECT_FALSE(a->Mismatch());
    EXPECT_GT(a->reportedAtMs, 0);
    auto b = Stored("dev-b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->country, "US");
    EXPECT_EQ(b->lookupCountry, "BR") << "the address without an answer of its own gets the default one";
    EXPECT_TRUE(b->Mismatch());
}

TEST_F(CountryRoutesTest, NoneIsACountryAndALookupWithoutACodeStoresNoLookupCountry) {
    SetGeo("", {GeoAnswer::Mode::Fail, ""});
    EXPECT_EQ(Get("/api/user/country?onesignal_id=dev-n&country=NONE").status, 200);
    auto stored = Stored("dev-n");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->country, "NONE");
    EXPECT_EQ(stored->lookupCountry, std::nullopt);
    EXPECT_FALSE(stored->Mismatch());
}

TEST_F(CountryRoutesTest, AReportThatIsNoCountryOrHasNoGoodDeviceIsRefusedAndStoresNothing) {
    struct Row {
        const char* target;
    } rows[] = {
        {"/api/user/country?onesignal_id=dev-x&country=br"},
        {"/api/user/country?onesignal_id=dev-x&country=XX"},
        {"/tovaro/update-country?onesignal_id=dev-x&country="},
        {"/tovaro/update-country?onesignal_id=dev-x"},
        {"/tovaro/update-country?country=BR"},
        {"/api/user/country?onesignal_id=dev%20x&country=BR"},
    };
    for (const Row& row : rows) {
        Reply reply = Get(row.target);
        EXPECT_EQ(reply.status, 400) << row.target;
        EXPECT_EQ(reply.JsonBody()["success"], false) << row.target;
    }
    EXPECT_FALSE(Stored("dev-x"));
    EXPECT_FALSE(Stored("dev x"));
}

TEST_F(CountryRoutesTest, TheDeviceOfAReportIsKeptOutOfTheLog) {
    Reply reply = Get("/tovaro/update-country?onesignal_id=secret&country=BR");
    using Logged = std::vector<std::pair<std::string, std::optional<std::string>>>;
    EXPECT_EQ(reply.loggedParams, (Logged{{"onesignal_id", std::nullopt}, {"country", "BR"}}));
}

TEST_F(CountryRoutesTest, TheGeolocationStandInAnswersAsSetForTheCallersAddress) {
    EXPECT_EQ(Get("/geo/json.gp").JsonBody()["geoplugin_countryCode"], "BR") << "nothing set answers BR";
    SetGeo("", {GeoAnswer::Mode::Code, "AR"});
    SetGeo("10.0.0.9", {GeoAnswer::Mode::Empty, ""});
    SetGeo("::1", {GeoAnswer::Mode::Fail, ""});
    EXPECT_EQ(Get("/geo/json.gp").JsonBody()["geoplugin_countryCode"], "AR");
    EXPECT_EQ(Get("/geo/json.gp", "10.0.0.9:1234").JsonBody()["geoplugin_countryCode"], "");
    EXPECT_EQ(Get("/geo/json.gp", "[::1]:1234").status, 500);
}

TEST_F(CountryRoutesTest, TheUpdateStandInOffersTheLatestVersionNoneOrFails) {
    EXPECT_EQ(Get("/play/app-updates?package=com.tovaro.game").JsonBody(),
              json::parse(R"({"success":true,"package":"com.tovaro.game","version":null})"));
    store->Write([](SqlConnection& c) {
        AppVersions::SetLatest(c, {LatestAppVersion::Mode::Version, "1.4.0"});
    });
    EXPECT_EQ(Get("/play/app-updates?package=com.tovaro.game").JsonBody()["version"], "1.4.0");
    store->Write([](SqlConnection& c) { AppVersions::SetLatest(c, {LatestAppVersion::Mode::Fail, ""}); });
    EXPECT_EQ(Get("/play/app-updates?package=com.tovaro.game").status, 503);
    EXPECT_EQ(Get("/play/app-updates?package=com/tovaro").status, 400);
}

TEST_F(CountryRoutesTest, AMalformedVersionIsNeverStored) {
    for (const char* bad : {"", "1.", ".1", "1..2", "1.2.3.4.5", "v1.2", "1.2-beta", "123456"}) {
        EXPECT_THROW(store->Write([&](SqlConnection& c) {
            AppVersions::SetLatest(c, {LatestAppVersion::Mode::Version, bad});
        }),
                     std::invalid_argument)
            << bad;
    }
    EXPECT_EQ(store->Read([](SqlConnection& c) { return AppVersions::Latest(c); }).mode,
              LatestAppVersion::Mode::None);
}

} // namespace
