// The country report against the real tovaro-server and its geolocation stand-in.
#include "engine/prefs/PlayerPrefs.h"
#include "engine/record/Record.h"
#include "engine/scene/SceneObject.h"
#include "src/country/CountryPrefKeys.h"
#include "src/country/GetCountry.h"
#include "src/country/PushCountryCode.h"
#include "src/wallet/ZarleData.h"
#include "tests/support/LaunchFixture.h"

#include <chrono>
#include <ostream>

using CountrySystem::Countries;
using Tovaro::Country::GetCountry;
using Tovaro::Country::PushCountryCode;
using Tovaro::Data::ZarleData;

namespace {

// Gives each test one PushCountryCode component aimed at the lookup address from the build
// settings. A test sets the lookup's answer and the stored country first, then calls Run.
class PushCountryCodeTest : public TestSupport::LaunchFixture {
protected:
    PushCountryCode* country = nullptr;

    void SetUp() override {
        LaunchFixture::SetUp();
        country = Engine::CreateObject("PushCountryCode")->AddComponent<PushCountryCode>();
        country->getCountryUrl = Tovaro::BuildSettings::Instance().getCountryUrl;
        // Several tests judge the outcome by log lines, so the component's logging is switched on.
        country->showLogs = true;
    }
    // Runs the country routine to its end; false when it did not end within the real-time limit.
    bool Run(double realSeconds = 10) {
        // True means only that the routine ended. Whether the lookup or the report worked has to
        // be read from the log, the server and the stored values.
        Engine::RoutineHandle running = country->SendCrountryAsync();
        return TestSupport::StepUntil(
            app, [&] { return !running.IsRunning(); }, realSeconds);
    }
};

// One lookup answer with the state before and after it. An empty `sent` demands that the server
// holds no report at all, which is stricter than expecting some blank code.
struct Row {
    // Also becomes the suffix of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    std::vector<std::string> geo; // `ctl server geo set` arguments
    Countries stored;             // on the device before
    bool testMode;
    std::optional<std::string> sent; // the country the server got, if one was sent
    Countries storedAfter;
};

// GoogleTest finds this by argument lookup and prints the row's name in place of the raw bytes of
// the struct.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

class CountryRows : public PushCountryCodeTest, public ::testing::WithParamInterface<Row> {};

} // namespace

TEST_P(CountryRows, TheLookupDecidesWhatIsSentAndStored) {
    const Row& row = GetParam();
    std::vector<std::string> geo = {"geo", "set"};
    geo.insert(geo.end(), row.geo.begin(), row.geo.end());
    Ctl(geo);
    ZarleData::SetCountryCode(row.stored);
    country->isTestMode = row.testMode;
    // Set for every row, but only the row with test mode on may send it: there the lookup says PT
    // and AR is expected.
    country->countryTest = Countries::AR;
    ASSERT_TRUE(Run());
    EXPECT_TRUE(log.Has("teste"));
    auto onServer = ServerCountry();
    if (row.sent) {
        // Must be fatal, because the next line dereferences the optional.
        ASSERT_TRUE(onServer) << "no report reached the server";
        EXPECT_EQ((*onServer)["country"], *row.sent);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(Tovaro::CountryPrefKeys::UserCountryUpdated, 0), 1);
        EXPECT_TRUE(log.Has("Sucess to send country code"));
    } else {
        EXPECT_FALSE(onServer) << onServer->dump();
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(Tovaro::CountryPrefKeys::UserCountryUpdated, 0), 0);
    }
    // Checked on both branches: in the rows without a report the stored country stays as it was,
    // and in the others it becomes the country sent.
    EXPECT_EQ(ZarleData::CountryCode(), row.storedAfter);
}

// "BR" over a stored BR is no change and sends nothing, while "PT" over BR is sent. "br" matches
// no country name, so it is treated like "XX" and the stored PT stays.
INSTANTIATE_TEST_SUITE_P(
    Replies, CountryRows,
    ::testing::Values(
        Row{"SameCountrySendsNothing", {"BR"}, Countries::BR, false, std::nullopt, Countries::BR},
        Row{"NewCountryIsSentAndStored", {"PT"}, Countries::BR, false, "PT", Countries::PT},
        Row{"EmptyCodeIsBrazil", {"--empty"}, Countries::NONE, false, "BR", Countries::BR},
        Row{"TestModeSendsTheTestCountry", {"PT"}, Countries::NONE, true, "AR", Countries::AR},
        Row{"AFailedLookupKeepsTheKnownCountry",
            {"--fail"},
            Countries::BR,
            false,
            std::nullopt,
            Countries::BR},
        Row{"ACodeThatNamesNoCountryKeepsIt", {"XX"}, Countries::AR, false, std::nullopt, Countries::AR},
        Row{"CodesAreCaseSensitive", {"br"}, Countries::PT, false, std::nullopt, Countries::PT}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PushCountryCodeTest, AFailedLookupIsLoggedAndNothingIsSent) {
    Ctl({"geo", "set", "--fail"});
    ZarleData::SetCountryCode(Countries::BR);
    ASSERT_TRUE(Run());
    EXPECT_TRUE(log.HasFragment("Failed to get country code"));
    // A report logs its address, as the next test shows, so a missing address means the routine
    // stopped before that step.
    EXPECT_FALSE(log.HasFragment("/api/user/country")) << "no report URL was written, none was sent";
}

TEST_F(PushCountryCodeTest, TheReportUrlIsLoggedWithoutTheDeviceIdentifier) {
    Ctl({"geo", "set", "PT"});
    ASSERT_TRUE(Run());
    EXPECT_TRUE(log.HasFragment("/api/user/country?onesignal_id=***&country=PT"));
    // Looks for the raw identifier in any logged message, not just in the one with the masked
    // address.
    EXPECT_FALSE(log.HasFragment(device->identifier));
}

TEST_F(PushCountryCodeTest, ARefusedReportKeepsTheStoredCountrySoTheNextStartTriesAgain) {
    // Changed after SetUp and before Run, so the lookup still succeeds and it is the report that
    // fails.
    device->identifier = "dev with spaces"; // not a device the server takes
    Ctl({"geo", "set", "PT"});
    ZarleData::SetCountryCode(Countries::BR);
    ASSERT_TRUE(Run());
    EXPECT_TRUE(log.Has("Failed to send country code"));
    EXPECT_EQ(ZarleData::CountryCode(), Countries::BR);
    // With BR still stored and the flag at 0, PT counts as a new country on the next run and is
    // sent again.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Tovaro::CountryPrefKeys::UserCountryUpdated, 0), 0);
}

TEST_F(PushCountryCodeTest, ASilentServiceHoldsTheRoutineOnlyForItsTimeLimit) {
    Ctl({"geo", "set", "--silent"});
    ZarleData::SetCountryCode(Countries::BR);
    country->requestTimeLimit = std::chrono::milliseconds(300);
    // Three limits nest here: the component gives up after 300 ms, the test demands an end within
    // 3 s to leave room for a slow machine, and Run's 5 s only keeps a hang from blocking the
    // suite.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(Run(5)) << "the routine must end although the service never answers";
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    EXPECT_TRUE(log.HasFragment("Failed to get country code"));
    EXPECT_EQ(ZarleData::CountryCode(), Countries::BR);
}

TEST_F(PushCountryCodeTest, TheServerKeepsItsOwnLookupBesideTheReport) {
    Ctl({"geo", "set", "PT"});
    ASSERT_TRUE(Run());
    // Changed only after the report has arrived. If the server looked the address up when the
    // entry is read, lookup_country would be US and mismatch true; PT shows that the lookup was
    // kept from the time of the report.
    Ctl({"geo", "set", "--ip", "127.0.0.1", "US"});
    auto onServer = ServerCountry();
    ASSERT_TRUE(onServer);
    EXPECT_EQ((*onServer)["country"], "PT");
    EXPECT_EQ((*onServer)["lookup_country"], "PT");
    EXPECT_EQ((*onServer)["mismatch"], false);
}

TEST_F(PushCountryCodeTest, GetCountryReportsTheCodeAsReceivedAndStoresNothing) {
    Ctl({"geo", "set", "AR"});
    // The colon has to be escaped in a query, which makes this identifier a test of the encoding.
    device->identifier = "dev:get.country";
    ZarleData::SetCountryCode(Countries::BR);
    auto* get = Engine::CreateObject("GetCountry")->AddComponent<GetCountry>();
    get->getCountryUrl = Tovaro::BuildSettings::Instance().getCountryUrl;
    // Both addresses are filled in before the app is stepped; no call starts the component, the
    // stepping below does.
    get->url = GetCountry::ReportUrl(server->Base());
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return log.Has("Success"); }));
    auto onServer = ServerCountry();
    ASSERT_TRUE(onServer) << "the device identifier, percent-encoded, reached the server whole";
    EXPECT_EQ((*onServer)["country"], "AR");
    // Unlike PushCountryCode, this component leaves the device alone: the server has AR while the
    // stored country stays BR and the updated flag 0.
    EXPECT_EQ(ZarleData::CountryCode(), Countries::BR);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Tovaro::CountryPrefKeys::UserCountryUpdated, 0), 0);
}
