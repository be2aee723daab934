// The remote values with their share of devices, the fetch limit, the push registry and messages and the
// survey answers: the rules on a real store (SQLite, and PostgreSQL when the test cluster is there).
#include "server/clock/Clock.h"
#include "server/remote/FetchThrottle.h"
#include "server/remote/PushDevices.h"
#include "server/remote/PushMessages.h"
#include "server/remote/RemoteValues.h"
#include "server/remote/SurveyAnswers.h"
#include "server/store/Store.h"
#include "tests/server/StoreFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

using namespace Server;

namespace {

class RemoteRules : public testing::TestWithParam<ServerTest::Backend> {
protected:
    void SetUp() override {
        StoreConfig config;
        std::string whyNot;
        if (!ServerTest::FreshStoreConfig(GetParam(), config, whyNot))
            GTEST_SKIP() << whyNot;
        store = Store::Open(config);
    }
    template <typename F> auto Read(F&& f) { return store->Read(std::forward<F>(f)); }
    void Write(const std::function<void(SqlConnection&)>& job) { store->Write(job); }

    std::unique_ptr<Store> store;
};

struct CheckRow {
    RemoteValue value;
    const char* refusal; // part of the reason, or nullptr when accepted
};

void PrintTo(const CheckRow& row, std::ostream* os) {
    *os << row.value.key << "=" << row.value.value << " (" << row.value.type << ", " << row.value.percent
        << "%)";
}

class RemoteValueChecks : public testing::TestWithParam<CheckRow> {};

} // namespace

TEST_P(RemoteValueChecks, RefuseWhatTheGameCouldNotRead) {
    const CheckRow& row = GetParam();
    const std::string error = RemoteValues::Check(row.value);
    if (!row.refusal)
        EXPECT_EQ(error, "");
    else
        EXPECT_NE(error.find(row.refusal), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Values, RemoteValueChecks,
    testing::Values(CheckRow{{"LevelRateUS", "int", "2", 100}, nullptr},
                    CheckRow{{"LevelRateUS", "int", "-9223372036854775808", 100}, nullptr},
                    CheckRow{{"Greeting", "string", "olá, jogador", 50}, nullptr},
                    CheckRow{{"LevelRateUS", "int", "two", 100}, "not a whole number"},
                    CheckRow{{"LevelRateUS", "int", "9223372036854775808", 100}, "not a whole number"},
                    CheckRow{{"LevelRateUS", "int", "2 ", 100}, "not a whole number"},
                    CheckRow{{"Level RateUS", "int", "2", 100}, "letters, digits"},
                    CheckRow{{"x';DROP TABLE remote_values;--", "string", "1", 100}, "letters, digits"},
                    CheckRow{{"", "string", "1", 100}, "1 to 64"},
                    CheckRow{{"Key", "float", "1.5", 100}, "int or string"},
                    CheckRow{{"Key", "string", "a\nb", 100}, "control"},
                    CheckRow{{"Key", "string", "1", 0}, "1 to 100"},
                    CheckRow{{"Key", "string", "1", 101}, "1 to 100"}));

TEST_P(RemoteRules, ASetValueReplacesTheOldOneAndUnsetForgetsIt) {
    Write([](SqlConnection& c) {
        RemoteValues::Set(c, {"LevelRateUS", "int", "2", 100});
        RemoteValues::Set(c, {"LevelRateUS", "int", "7", 100});
    });
    auto stored = Read([](SqlConnection& c) { return RemoteValues::Get(c, "LevelRateUS"); });
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value, "7");
    EXPECT_EQ(Read([](SqlConnection& c) { return RemoteValues::List(c); }).size(), 1u);
    bool removed = false, again = true;
    Write([&](SqlConnection& c) {
        removed = RemoteValues::Unset(c, "LevelRateUS");
        again = RemoteValues::Unset(c, "LevelRateUS");
    });
    EXPECT_TRUE(removed);
    EXPECT_FALSE(again);
    EXPECT_THROW(Write([](SqlConnection& c) {
                     RemoteValues::Set(c, {"LevelRateUS", "int", "x", 100});
                 }),
                 std::invalid_argument);
    EXPECT_TRUE(Read([](SqlConnection& c) { return RemoteValues::List(c); }).empty());
}

TEST_P(RemoteRules, AShareReachesAboutThatManyDevicesAndTheSameOnesEveryTime) {
    Write([](SqlConnection& c) {
        RemoteValues::Set(c, {"LevelRateUS", "int", "2", 30});
        RemoteValues::Set(c, {"ShowRateEvery", "int", "1", 100});
    });
    int served = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::string device = "device-" + std::to_string(i);
        auto values = Read([&](SqlConnection& c) { return RemoteValues::ForDevice(c, device); });
        const bool tries = values.size() == 2;
        served += tries;
        ASSERT_FALSE(values.empty()) << "a value for every device is served to " << device;
        EXPECT_EQ(tries, RemoteValues::Bucket(device, "LevelRateUS") < 30) << device;
        auto again = Read([&](SqlConnection& c) { return RemoteValues::ForDevice(c, device); });
        EXPECT_EQ(again.size(), values.size()) << device << " changed sides between two fetches";
    }
    EXPECT_GT(served, 240);
    EXPECT_LT(served, 360);
}

TEST_P(RemoteRules, ADeviceOverTheLimitIsThrottledUntilItsOldestFetchLeavesTheWindow) {
    const int64_t t0 = 1'800'000'000'000;
    Write([](SqlConnection& c) { FetchThrottle::SetLimit(c, FetchLimit{2, 3'600'000}); });
    std::optional<int64_t> first, second, third, other, later;
    Write([&](SqlConnection& c) {
        first = FetchThrottle::Admit(c, "dev-a", t0);
        second = FetchThrottle::Admit(c, "dev-a", t0 + 1000);
        third = FetchThrottle::Admit(c, "dev-a", t0 + 2000);
        other = FetchThrottle::Admit(c, "dev-b", t0 + 2000);
        later = FetchThrottle::Admit(c, "dev-a", t0 + 3'600'001);
    });
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    ASSERT_TRUE(third);
    EXPECT_EQ(*third, t0 + 3'600'000);
    EXPECT_FALSE(other) << "the limit is per device";
    EXPECT_FALSE(later) << "the window has moved past the first fetch";
    Write([](SqlConnection& c) { FetchThrottle::SetLimit(c, std::nullopt); });
    Write([&](SqlConnection& c) {
        for (int i = 0; i < 5; ++i)
            EXPECT_FALSE(FetchThrottle::Admit(c, "dev-a", t0 + 3'600'002 + i));
    });
}

TEST_P(RemoteRules, ARepeatedRegistrationUpdatesTheDevicesOneRecord) {
    Write([](SqlConnection& c) {
        PushDevices::Register(c, "dev-a", "local-onesignal-app", "push-1", false);
        PushDevices::Register(c, "dev-a", "local-onesignal-app", "push-1", true);
    });
    auto devices = Read([](SqlConnection& c) { return PushDevices::List(c); });
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].registrations, 2);
    EXPECT_TRUE(devices[0].subscribed);
}

TEST_P(RemoteRules, AMessageStaysPendingUntilSeenAndIsSeenOnce) {
    int64_t id = 0;
    Write([&](SqlConnection& c) {
        PushDevices::Register(c, "dev-a", "app", "push-1", true);
        PushDevices::Register(c, "dev-b", "app", "push-2", true);
        id = PushMessages::Send(c, "dev-a", "Olá", "Novas fases chegaram");
    });
    EXPECT_EQ(Read([](SqlConnection& c) { return PushMessages::Pending(c, "dev-a"); }).size(), 1u);
    EXPECT_TRUE(Read([](SqlConnection& c) { return PushMessages::Pending(c, "dev-b"); }).empty());
    bool wrongDevice = true, seen = false;
    Write([&](SqlConnection& c) {
        wrongDevice = PushMessages::MarkSeen(c, "dev-b", id);
        seen = PushMessages::MarkSeen(c, "dev-a", id);
    });
    EXPECT_FALSE(wrongDevice) << "a device cannot mark another's message";
    EXPECT_TRUE(seen);
    EXPECT_TRUE(Read([](SqlConnection& c) { return PushMessages::Pending(c, "dev-a"); }).empty());
    int64_t all = 0;
    Write([&](SqlConnection& c) { all = PushMessages::SendAll(c, "Oi", "Para todos"); });
    EXPECT_EQ(all, 2);
    EXPECT_EQ(Read([](SqlConnection& c) { return PushMessages::List(c, std::nullopt); }).size(), 3u);
}

TEST_P(RemoteRules, MessagesThatTheBannerCouldNotShowAsMeantAreRefused) {
    Write([](SqlConnection& c) { PushDevices::Register(c, "dev-a", "app", "push-1", true); });
    struct Case {
        std::string device, title, body;
    };
    for (const Case& bad : {Case{"dev-a", "<b>Oi</b>", "texto"}, Case{"dev-a", "Oi", "<script>x</script>"},
                            Case{"dev-a", std::string(65, 'a'), "texto"},
                            Case{"dev-a", "Oi", std::string(241, 'a')}, Case{"dev-a", "", "texto"},
                            Case{"dev-a", "Oi", "linha\nnova"}, Case{"dev-unknown", "Oi", "texto"}}) {
        EXPECT_THROW(Write([&](SqlConnection& c) { PushMessages::Send(c, bad.device, bad.title, bad.body); }),
                     std::invalid_argument)
            << bad.title << " / " << bad.body;
    }
    EXPECT_TRUE(Read([](SqlConnection& c) { return PushMessages::List(c, std::nullopt); }).empty());
}

TEST_P(RemoteRules, SurveyAnswersAreListedNewestFirst) {
    Write([](SqlConnection& c) {
        SurveyAnswers::Add(c, {0, "research", std::string("dev-a"), "ads", "menos vídeos", 0});
        SurveyAnswers::Add(c, {0, "research", std::nullopt, "bugs", "", 0});
    });
    auto answers = Read([](SqlConnection& c) { return SurveyAnswers::List(c); });
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].answer, "bugs");
    EXPECT_FALSE(answers[0].device);
    EXPECT_EQ(answers[1].device.value_or(""), "dev-a");
    EXPECT_EQ(answers[1].comment, "menos vídeos");
}

INSTANTIATE_TEST_SUITE_P(Backends, RemoteRules,
                         testing::Values(ServerTest::Backend::Sqlite, ServerTest::Backend::Postgres),
                         ServerTest::BackendName);
