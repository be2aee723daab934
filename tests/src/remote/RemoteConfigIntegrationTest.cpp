// Remote configuration against the real tovaro-server's stand-in: what the getters read after each kind of
// fetch outcome, the kept values with the server down, readiness raised once, and the faults that keep it
// from ever being raised.
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "sdk/remoteconfig/FirebaseApp.h"
#include "src/remote/FirebaseInit.h"
#include "src/remote/FirebaseRemoteConfigManager.h"
#include "tests/support/LaunchFixture.h"

#include <filesystem>
#include <fstream>
#include <ostream>

using Tovaro::Remote::FirebaseInit;
using Tovaro::Remote::FirebaseRemoteConfigManager;
using Tovaro::Remote::ParamRemoteInt;

namespace {

namespace fs = std::filesystem;

// Composes the scene's two components against the test server. The manager and the initialiser
// keep static state that outlives their objects, so the fixture resets it around each test, and
// also inside a test to play a second run of the app.
class RemoteConfigTest : public TestSupport::LaunchFixture {
protected:
    // The two inner folders do not exist at first. This is the file that carries activated values
    // from one start to the next.
    fs::path cacheFile = TestSupport::FreshTempDir("remote-config") / "RemoteConfig" / "activated.json";
    int readyCalls = 0;
    // The objects made by Compose(), kept so that a test can destroy them before it plays the next
    // run.
    std::vector<Engine::SceneObject*> objects;

    void SetUp() override {
        LaunchFixture::SetUp();
        Forget();
    }
    void TearDown() override {
        Forget();
        LaunchFixture::TearDown();
    }
    static void Forget() {
        FirebaseInit::ResetForTests();
        FirebaseRemoteConfigManager::ResetForTests();
        // One test makes the dependencies unusable; the status is static too and is put back for
        // the tests after it.
        Sdk::RemoteConfig::FirebaseApp::SetDependencyStatus(Sdk::RemoteConfig::DependencyStatus::Available);
    }
    // The scene's two components as the start screen composes them, with the defaults given.
    FirebaseRemoteConfigManager* Compose(std::vector<ParamRemoteInt> ints = {{"LevelRateUS", 5},
                                                                             {"ShowRateEvery", 3}}) {
        // Both components are created and set up before any frame is run, so the address, cache
        // file and defaults are in place when the first of them starts.
        objects.push_back(Engine::CreateObject("FirebaseRemoteConfigManager"));
        auto* manager = objects.back()->AddComponent<FirebaseRemoteConfigManager>();
        manager->paramRemoteInts = std::move(ints);
        manager->service.serviceUrl = server->Base() + "/remoteconfig/v1/fetch";
        manager->service.device = device->identifier;
        manager->service.cacheFile = cacheFile;
        // Well below the eight seconds RunUntilReady() waits by default, so a fetch that runs into
        // this limit can still end in readiness.
        manager->service.timeLimit = std::chrono::milliseconds(3000);
        objects.push_back(Engine::CreateObject("FirebaseInit"));
        objects.back()->AddComponent<FirebaseInit>();
        return manager;
    }
    // Runs frames until remote configuration is ready; false when it is not within the real-time limit.
    bool RunUntilReady(double realSeconds = 8) {
        // Added before any frame, because a listener added after readiness is not called. Each
        // call adds another one. The wait itself looks at the flag, so the count stays an
        // independent check on how often the event was raised.
        FirebaseRemoteConfigManager::FirebaseReoteConfigInitializedEvent.Add([this] { ++readyCalls; });
        return TestSupport::StepUntil(
            app, [] { return FirebaseRemoteConfigManager::isInitialized; }, realSeconds);
    }
    void KeepInCache(const std::string& text) {
        fs::create_directories(cacheFile.parent_path());
        // The stream is a temporary and closes at the end of this statement, so the text is in the
        // file before the app starts.
        std::ofstream(cacheFile, std::ios::binary) << text;
    }
};

// One start of the app: what the server serves, whether it can be reached, what an earlier start
// kept, and the value and log line that must come of it.
struct FetchRow {
    const char* name;
    std::vector<std::vector<std::string>> ctl; // `ctl server` commands before the start
    bool serverDown;
    const char* kept;         // the kept values' file before the start, or nullptr
    std::int64_t levelRateUs; // what GetValueLong("LevelRateUS") reads once ready
    const char* line;         // a line the log must hold (a fragment)
};

// GoogleTest finds this by the argument's type and prints the row's name in a failure instead of
// its raw bytes.
void PrintTo(const FetchRow& row, std::ostream* os) {
    *os << row.name;
}

class FetchOutcomes : public RemoteConfigTest, public ::testing::WithParamInterface<FetchRow> {};

// The numbers tell the sources apart: 9 can only be the kept value, 5 the default and 2 the served
// one.
const char* kKeptNine = R"({"fetch_time_ms": 1700000000000, "values": {"LevelRateUS": "9"}})";

} // namespace

TEST_P(FetchOutcomes, LeaveTheGettersWithTheRightValuesAndTheGameStarting) {
    const FetchRow& row = GetParam();
    // The commands come before the stop, while the server is up, and the kept file is written
    // before the components that read it exist.
    for (const auto& command : row.ctl)
        Ctl(command);
    if (row.kept)
        KeepInCache(row.kept);
    if (row.serverDown)
        server->Stop();
    Compose();
    ASSERT_TRUE(RunUntilReady()) << "remote configuration never became ready";
    EXPECT_EQ(FirebaseRemoteConfigManager::GetValueLong("LevelRateUS"), row.levelRateUs);
    // This key is neither served nor kept in any row, so its default must hold beside whatever the
    // other key reads. A key without a default reads as 0.
    EXPECT_EQ(FirebaseRemoteConfigManager::GetValueLong("ShowRateEvery"), 3);
    EXPECT_EQ(FirebaseRemoteConfigManager::GetValueLong("NoSuchKey"), 0);
    EXPECT_TRUE(log.HasFragment(row.line)) << row.line;
    EXPECT_EQ(log.Count("Remote config ready!"), 1u);
    EXPECT_EQ(readyCalls, 1);
}

// The rows pair up. With the server up and nothing served, the fetch succeeds and the kept 9 gives
// way to the default 5; with the server down the fetch fails and 9 stays. A limit of 0 refuses the
// fetch, so the 2 on the server never arrives and 9 stays too. The cut-off file counts as no file,
// and "abc" falls back to 5 for that key. The row names become test names, so they hold letters
// only.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, FetchOutcomes,
    ::testing::Values(
        FetchRow{"ServedValueWins",
                 {{"config", "set", "LevelRateUS", "2", "--type", "int"}},
                 false,
                 kKeptNine,
                 2,
                 "Remote data loaded and ready (last fetch time "},
        FetchRow{"NothingServedGivesTheDefaults", {}, false, kKeptNine, 5, "Remote data loaded and ready"},
        FetchRow{
            "ServerDownFirstStartGivesTheDefaults", {}, true, nullptr, 5, "Fetch failed for unknown reason"},
        FetchRow{
            "ServerDownKeepsTheActivatedValues", {}, true, kKeptNine, 9, "Fetch failed for unknown reason"},
        FetchRow{"ThrottledKeepsTheActivatedValues",
                 {{"config", "set", "LevelRateUS", "2", "--type", "int"}, {"config", "limit", "0"}},
                 false,
                 kKeptNine,
                 9,
                 "Fetch throttled until "},
        FetchRow{"CorruptKeptFileIsIgnored", {}, true, "{\"values\": [1, 2", 5, "they are ignored"},
        FetchRow{"TextWhereANumberBelongsGivesTheDefault",
                 {{"config", "set", "LevelRateUS", "abc"}},
                 false,
                 nullptr,
                 5,
                 "Remote value 'LevelRateUS' is not a whole number ('abc'); 5 is used"}),
    [](const ::testing::TestParamInfo<FetchRow>& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigTest, TheValuesActivatedOnOneStartHoldOnTheNextWithTheServerDown) {
    Ctl({"config", "set", "LevelRateUS", "2", "--type", "int"});
    Compose();
    ASSERT_TRUE(RunUntilReady());
    ASSERT_EQ(FirebaseRemoteConfigManager::GetValueLong("LevelRateUS"), 2);
    // The second run depends on this file, so the test stops here if the first run did not write
    // it.
    ASSERT_TRUE(fs::exists(cacheFile));

    // A new run of the app: the first run's objects gone, the run's static state forgotten.
    for (Engine::SceneObject* object : objects)
        Engine::Destroy(object);
    // The pointers lead nowhere once their objects are destroyed.
    objects.clear();
    app.Step(1.0f / 60);
    // Without this the ready flag of the first run would still be set, and the wait below would
    // end before the second run had done anything.
    Forget();
    server->Stop();
    Compose();
    ASSERT_TRUE(RunUntilReady());
    // The default is 5 and the server is down, so a 2 can only come from the file.
    EXPECT_EQ(FirebaseRemoteConfigManager::GetValueLong("LevelRateUS"), 2);
    EXPECT_TRUE(log.Has("Fetch failed for unknown reason"));
}

TEST_F(RemoteConfigTest, ReadinessIsRaisedOnceAndASecondManagerRemovesItselfWithoutFetching) {
    auto* first = Compose();
    ASSERT_TRUE(RunUntilReady());
    int late = 0;
    FirebaseRemoteConfigManager::FirebaseReoteConfigInitializedEvent.Add([&late] { ++late; });
    // A Ref reads as null once its component is destroyed, whereas the plain pointer could not be
    // checked after that.
    Engine::Ref<FirebaseRemoteConfigManager> second(Compose());
    EXPECT_EQ(FirebaseRemoteConfigManager::instance.Get(), first);
    // Half a second of frames gives the second manager time to remove itself, and would show a
    // second fetch as another ready line.
    TestSupport::StepFor(app, 0.5);
    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_EQ(readyCalls, 1);
    EXPECT_EQ(late, 0) << "a listener added after readiness is never called";
    EXPECT_EQ(log.Count("Remote config ready!"), 1u);
}

TEST_F(RemoteConfigTest, ADuplicatedDefaultKeyIsNamedAndReadinessNeverComes) {
    // The same key comes with 5 and with 6. Neither is chosen: the setup is given up as a whole,
    // with one error that names the key.
    Compose({{"LevelRateUS", 5}, {"LevelRateUS", 6}});
    // Waiting for something that must not happen uses up the whole limit, so it is cut to 1.5
    // seconds.
    EXPECT_FALSE(RunUntilReady(1.5));
    EXPECT_TRUE(
        log.Has(Engine::LogLevel::Error,
                "The remote default 'LevelRateUS' is given twice; remote configuration is not set up"));
    EXPECT_FALSE(log.Has("Remote config ready!"));
}

TEST_F(RemoteConfigTest, UnusableDependenciesAreLoggedOnceAndReadinessNeverComes) {
    // Set after the fixture's reset, which makes the dependencies available again, and before the
    // components that ask for the status exist.
    Sdk::RemoteConfig::FirebaseApp::SetDependencyStatus(
        Sdk::RemoteConfig::DependencyStatus::UnavilableMissing);
    Compose();
    EXPECT_FALSE(RunUntilReady(1.5));
    // The count is taken after many frames, so a check repeated on each frame would show here.
    EXPECT_EQ(log.Count("Could not resolve all Firebase dependencies: UnavilableMissing"), 1u);
    EXPECT_EQ(readyCalls, 0);
}
