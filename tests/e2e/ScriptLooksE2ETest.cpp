// Every shipped script through the game program, in both languages and at both phone sizes, against the
// real server on loopback: a script passes only when the layout check finds nothing at each of its
// screenshots. The start screen and the map are also run from the smallest to the largest screen.
#include "tests/e2e/ShippedScripts.h"
#include "tests/server/HttpTestClient.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LoopbackListener.h"
#include "tests/support/ReferralMoneySeed.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/ShippedLevelWins.h"
#include "tests/support/TestPaths.h"

#include <ctime>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace ShippedScripts;

// One parameter of the suite: a script with the set-up it needs, run in one language at one size.
// The text members are plain pointers, so they must point at strings that outlive the tests, as
// the literals in Looks do.
struct Look {
    Script script;
    const char* language;
    const char* size;
};

// gtest calls this to print the parameter, so a failure shows the options to run the same look by
// hand instead of raw bytes.
void PrintTo(const Look& look, std::ostream* os) {
    *os << look.script.name << " --lang " << look.language << " --size " << look.size;
}

// A script without a fixed language gives 2 languages times 2 sizes, four looks; one with
// onlyLanguage gives two. A null onlyLanguage means both languages. The start-and-map script gets
// six more looks at sizes the first loop does not use, so no test name comes up twice.
std::vector<Look> Looks() {
    std::vector<Look> looks;
    for (const Script& s : kScripts)
        for (const char* language : {"English", "Portuguese"})
            for (const char* size : {"540x960", "720x1280"})
                if (!s.onlyLanguage || std::string(language) == s.onlyLanguage)
                    looks.push_back({s, language, size});
    // The smallest and the largest phones the game is laid out for, and one between.
    for (const char* language : {"English", "Portuguese"})
        for (const char* size : {"480x800", "1080x1920", "1440x2560"})
            looks.push_back({{"start-and-map.script", Needs::FreshPlayer, nullptr}, language, size});
    return looks;
}

// gtest accepts letters, digits and underscores in a test name and needs each name to be unique.
// "start-and-map.script" in English at 480x800 becomes "start_and_map_English_480x800".
std::string LookName(const ::testing::TestParamInfo<Look>& info) {
    std::string name =
        std::string(info.param.script.name) + "_" + info.param.language + "_" + info.param.size;
    // Cuts out the seven characters of ".script", which the name has to contain. The table test
    // below compares the names with files of that extension.
    name = name.substr(0, name.find(".script")) + name.substr(name.find(".script") + 7);
    // The cast is needed because isalnum is undefined for a negative char.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

// A missing folder counts as 0 instead of throwing, so the caller can report that no screenshot
// was taken. Subfolders are not searched.
int Pictures(const fs::path& dir) {
    int n = 0;
    if (fs::exists(dir))
        for (const auto& entry : fs::directory_iterator(dir))
            n += entry.path().extension() == ".png";
    return n;
}

// The date the server's event calendar reads now: São Paulo keeps three hours behind UTC all year.
std::string ServerToday() {
    // Shifts the clock first and then formats it as UTC, so the time zone of the test machine
    // plays no part. At 01:30 UTC on the 5th this is 22:30 on the 4th, and the date given is the
    // 4th.
    const std::time_t now = std::time(nullptr) - 3 * 3600;
    std::tm tm{};
    gmtime_r(&now, &tm);
    // A date such as 2024-03-01 takes ten characters and the closing zero, so 16 are enough.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
    return text;
}

// The player of a product order.
class ScriptLooks : public ::testing::TestWithParam<Look> {
protected:
    // One run of the game program as `./tovaro play --headless` starts it, in the data home of this test.
    TestSupport::RunResult Play(const std::string& script, const std::string& storeHost, const fs::path& out,
                                bool offline = false) {
        // Language and size come from the test's parameter, so the set-up runs use the same look
        // as the run under test. Each call names its own output folder, which keeps set-up
        // pictures out of the final count.
        const Look& look = GetParam();
        std::vector<std::string> arguments = {
            "--headless",
            "--lang",
            look.language,
            "--size",
            look.size,
            "--script",
            (TestSupport::RepoRoot() / "data" / "scripts" / script).string(),
            "--out",
            out.string()};
        // Here the game itself is told to be offline. A server that is down is played by passing a
        // dead address as the store host instead.
        if (offline)
            arguments.push_back("--offline");
        return TestSupport::Run(
            TestSupport::GameProgram(), arguments,
            {.setEnv = {"TOVARO_ROOT=" + TestSupport::RepoRoot().string(), "TOVARO_STORE_HOST=" + storeHost,
                        "TOVARO_DATA_HOME=" + home.string()},
             .unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY"},
             .stderrToStdout = true});
    }
    // Passes the data home, which the prefs commands work on. Commands on the server's data need
    // --db as well, and each caller adds it.
    TestSupport::RunResult Ctl(std::vector<std::string> arguments) {
        return TestSupport::RunCtl(arguments, {.setEnv = {"TOVARO_DATA_HOME=" + home.string()}});
    }
    // Fresh for each test and shared by all of its runs, so whatever a set-up run leaves behind is
    // there for the script under test.
    fs::path home = TestSupport::FreshTempDir("script-looks-home");
};

} // namespace

// Compares the two sets whole, so it fails for a script without a row and for a row whose script
// is gone.
TEST(ScriptLooksTable, EveryShippedScriptIsRun) {
    std::set<std::string> shipped, run;
    for (const auto& entry : fs::directory_iterator(TestSupport::RepoRoot() / "data" / "scripts"))
        if (entry.path().extension() == ".script")
            shipped.insert(entry.path().filename().string());
    for (const Script& s : kScripts)
        run.insert(s.name);
    EXPECT_EQ(run, shipped) << "a new script in data/scripts needs its row here";
}

// Runs in three stages: prepare the server, the data home and the host as the script's needs ask,
// play the script once, then check what the server and the preferences hold. The checks use the
// numbers the set-up put in, so a changed amount in one place has to be changed in the other.
TEST_P(ScriptLooks, PassWithEveryScreenshotLaidOut) {
    const Look& look = GetParam();
    // Both cases need the published pack: one downloads it in the run under test, the other
    // already in its set-up run.
    const bool pack = look.script.needs == Needs::PackPublished || look.script.needs == Needs::AfterPack;
    // The download rate is a start argument of the server, so it has to be settled before the
    // switch below.
    TestSupport::ServerProcess server(
        {.arguments = pack ? std::vector<std::string>{"--pack-bytes-per-second", "1000"}
                           : std::vector<std::string>{}});
    if (pack) {
        // Calls RunCtl directly because this command is given the repository root instead of the
        // player's data home.
        const auto publish =
            TestSupport::RunCtl({"server", "packs", "publish",
                                 (TestSupport::RepoRoot() / "data/scripts/packs/levels-61-65").string(),
                                 "--db", server.Database().string()},
                                {.setEnv = {"TOVARO_ROOT=" + TestSupport::RepoRoot().string()}});
        ASSERT_EQ(publish.code, 0) << publish.err;
    }
    ASSERT_TRUE(server.Started()) << server.Output();
    // A port with no listener. It serves the starts that must find no server, while the real one
    // stays up for the set-up and the checks.
    const std::string down = "http://127.0.0.1:" + std::to_string(TestSupport::FreeLoopbackPort());
    // The address the run under test will use. Cases that need a dead server for that run replace
    // it.
    std::string host = server.Base();
    const fs::path out = TestSupport::FreshTempDir("script-looks-shots");
    // Each case prepares what its script expects to find. The asserts are fatal, so a failed
    // preparation stops the test before the script runs under wrong conditions.
    switch (look.script.needs) {
    case Needs::FreshPlayer:
    case Needs::GemsByVideo:
        break;
    case Needs::StatusSet: {
        const auto set = Ctl({"server", "status", "set", "maintenance", "--title", "Manutenção programada",
                              "--text", "Voltamos às 14h.", "--db", server.Database().string()});
        ASSERT_EQ(set.code, 0) << set.err;
        break;
    }
    case Needs::EveryLevelWon: {
        const std::string device = "0123456789abcdef0123456789abcdef";
        // The id must be in the home before the game starts; then the game plays as the device
        // whose wins are booked on the server next.
        std::ofstream(home / "device-id") << device << "\n";
        const int levels = TestSupport::WinEveryShippedLevel(server, device);
        // The helper's result is used as the last level played, so the player's own progress
        // agrees with the wins on the server.
        const auto prefs = Ctl({"prefs", "set", "--int", "LastLevelPlayed", std::to_string(levels)});
        ASSERT_EQ(prefs.code, 0) << prefs.err;
        // A player this far along has rated the game: the rate-us panel would cover the wait mode.
        const auto rated = Ctl({"prefs", "set", "RateUsAnswer_Bool", "true"});
        ASSERT_EQ(rated.code, 0) << rated.err;
        break;
    }
    case Needs::ServerDown:
        host = down;
        break;
    case Needs::AfterOffline: {
        // The first run is sent to the dead address, but host is left alone. The run under test
        // therefore reaches the real server with whatever the offline run left in the home.
        const auto first = Play("points-journey-offline.script", down, out / "offline");
        ASSERT_EQ(first.code, 0) << first.out;
        break;
    }
    case Needs::NoLives: {
        const auto prefs = Ctl({"prefs", "set", "--int", "Lifes", "0"});
        ASSERT_EQ(prefs.code, 0) << prefs.err;
        break;
    }
    // Nothing to do here: the offline flag is passed with the run itself, and the pack was
    // published before the switch.
    case Needs::Offline:
    case Needs::PackPublished:
        break;
    case Needs::UpdateOut: {
        const auto set = Ctl({"server", "app-version", "set", "9.0.0", "--db", server.Database().string()});
        ASSERT_EQ(set.code, 0) << set.err;
        break;
    }
    case Needs::UpdateFailing: {
        for (const std::vector<std::string>& line :
             {std::vector<std::string>{"server", "app-version", "set", "--fail"},
              std::vector<std::string>{"server", "geo", "set", "PT"}}) {
            // The lines of the list are const, so the database option is added to a copy.
            std::vector<std::string> onDatabase = line;
            onDatabase.insert(onDatabase.end(), {"--db", server.Database().string()});
            const auto set = Ctl(onDatabase);
            ASSERT_EQ(set.code, 0) << set.err;
        }
        break;
    }
    case Needs::AfterPack: {
        const auto first = Play("level-pack-download.script", host, out / "download");
        ASSERT_EQ(first.code, 0) << first.out;
        break;
    }
    // These cases climb one ladder: all register; the confirmed and redeeming ones also open the
    // mailed link; the redeeming ones get points; and some then make a first request. Each step
    // needs the one before it, so the order of the blocks below matters.
    case Needs::AfterRegistered:
    case Needs::AfterConfirmed:
    case Needs::AfterResend:
    case Needs::RedeemReady:
    case Needs::AfterPixRequested:
    case Needs::AfterPixPaid:
    case Needs::AfterPixRefunded:
    case Needs::RedeemAbroad:
    case Needs::AfterPaypalAbroad:
    case Needs::ProductReady:
    case Needs::AfterProductOrdered: {
        const bool abroad = Abroad(look.script.needs);
        const bool redeem = Redeeming(look.script.needs);
        if (redeem) {
            // Country and device id are set before the first start, so the registration already
            // happens as kRedeemDevice in that country. The credit and the later balance checks go
            // by the same id.
            const auto geo =
                Ctl({"server", "geo", "set", abroad ? "PT" : "BR", "--db", server.Database().string()});
            ASSERT_EQ(geo.code, 0) << geo.err;
            std::ofstream(home / "device-id") << kRedeemDevice << "\n";
        }
        const auto first = Play("account-register.script", host, out / "register");
        ASSERT_EQ(first.code, 0) << first.out;
        if (look.script.needs == Needs::AfterConfirmed || redeem) {
            // The server is fresh, so the registration's mail is number 1 in the outbox.
            const auto mail =
                Ctl({"server", "outbox", "show", "1", "--json", "--db", server.Database().string()});
            ASSERT_EQ(mail.code, 0) << mail.err;
            const std::string link = nlohmann::json::parse(mail.out).value("link", "");
            ASSERT_NE(link.find("/site/"), std::string::npos) << mail.out;
            // Requests the link's path from this test's own server, which does what the player's
            // click on the mail would do. Everything before "/site/" is cut off, so the host in
            // the mail does not matter.
            ASSERT_EQ(ServerTest::Get(server.Port(), link.substr(link.find("/site/"))).status, 200);
        }
        if (look.script.needs == Needs::AfterResend) {
            const auto second = Play("account-resend.script", host, out / "resend");
            ASSERT_EQ(second.code, 0) << second.out;
        }
        if (redeem) {
            // The amounts match the checks after the run: 2500 less a Pix request of 1000 leaves
            // 1500, and 10000 covers two product orders of 3000 and leaves 4000.
            const char* points = abroad ? "5000" : Ordering(look.script.needs) ? "10000" : "2500";
            const auto credit = Ctl({"server", "credit", kRedeemDevice, points, "--reason",
                                     "redemption set-up", "--db", server.Database().string()});
            ASSERT_EQ(credit.code, 0) << credit.out << credit.err;
        }
        // The Pix request is made through the game, then settled with the operator's commands. For
        // AfterPixRequested the list of commands stays empty, so the request is still pending when
        // the script runs. It is request 1, the first on this server.
        if (AfterPix(look.script.needs)) {
            const auto pix = Play("redeem-pix.script", host, out / "pix");
            ASSERT_EQ(pix.code, 0) << pix.out;
            std::vector<std::vector<std::string>> lines;
            if (look.script.needs == Needs::AfterPixPaid)
                lines = {{"server", "redemptions", "approve", "1"},
                         {"server", "redemptions", "pay", "1", "--reference", "E2E-PIX-2"}};
            if (look.script.needs == Needs::AfterPixRefunded)
                lines = {{"server", "redemptions", "reject", "1", "--reason", "the key is not the player's"}};
            // Taken by value, so that the database option can be added.
            for (auto line : lines) {
                line.insert(line.end(), {"--db", server.Database().string()});
                const auto changed = Ctl(line);
                ASSERT_EQ(changed.code, 0) << changed.out << changed.err;
            }
        }
        if (look.script.needs == Needs::AfterPaypalAbroad) {
            const auto paypal = Play("redeem-paypal-international.script", host, out / "paypal");
            ASSERT_EQ(paypal.code, 0) << paypal.out;
        }
        // This first order takes 3000 of the 10000 points, so 7000 remain for the order of the run
        // under test.
        if (look.script.needs == Needs::AfterProductOrdered) {
            const auto first = Play("redeem-product.script", host, out / "product");
            ASSERT_EQ(first.code, 0) << first.out;
        }
        break;
    }
    case Needs::RewardedNoFill:
    case Needs::GemsNoFill: {
        // With a fill of 0 the ad unit has no video to give; for GemsNoFill the check after the
        // run expects that no gems were granted.
        const auto set = Ctl({"server", "adnet", "set", "local-admob-rewarded", "--format", "rewarded",
                              "--fill", "0", "--db", server.Database().string()});
        ASSERT_EQ(set.code, 0) << set.err;
        break;
    }
    // Two offers that differ in how they are credited: number 43 is added with --postback, number
    // 42 without it.
    case Needs::OffersPublished: {
        const std::vector<std::vector<std::string>> campaigns = {
            {"--id", "42", "--title", "Play Pebble Drift", "--description", "Reach level 3 of Pebble Drift",
             "--image", "https://img.example/42.png", "--link", "https://ads.example/42", "--points", "30"},
            {"--id", "43", "--title", "Install Lantern Harbor", "--description",
             "Credited when the advertiser confirms it", "--image", "https://img.example/43.png", "--link",
             "https://ads.example/43", "--points", "80", "--postback"}};
        for (const auto& campaign : campaigns) {
            std::vector<std::string> args{"server", "offers", "add"};
            args.insert(args.end(), campaign.begin(), campaign.end());
            args.insert(args.end(), {"--db", server.Database().string()});
            const auto added = Ctl(args);
            ASSERT_EQ(added.code, 0) << added.err;
        }
        break;
    }
    case Needs::PromotionDue: {
        // Day and month both 1: the date reads the same under every locale's order.
        for (const auto& args :
             {std::vector<std::string>{"prefs", "set", "--int", "FirstGamePlay", "1"},
              std::vector<std::string>{"prefs", "set", "dateAdvertising", "01/01/2020 10:00:00"}}) {
            const auto set = Ctl(args);
            ASSERT_EQ(set.code, 0) << set.err;
        }
        break;
    }
    case Needs::RecordingOn:
    case Needs::AfterRecorded: {
        // Recording has to be on before any start, since in the AfterRecorded case the set-up run
        // is the one whose touches are wanted.
        const auto on = Ctl({"server", "records", "default", "on", "--db", server.Database().string()});
        ASSERT_EQ(on.code, 0) << on.err;
        if (look.script.needs == Needs::AfterRecorded) {
            const auto first = Play("record-win-and-loss.script", host, out / "recorded");
            ASSERT_EQ(first.code, 0) << first.out;
        }
        break;
    }
    case Needs::RateEveryOne:
    case Needs::AfterRemoteConfig: {
        const auto set = Ctl({"server", "config", "set", "ShowRateEvery", "1", "--type", "int", "--db",
                              server.Database().string()});
        ASSERT_EQ(set.code, 0) << set.err;
        if (look.script.needs == Needs::AfterRemoteConfig) {
            const auto first = Play("remote-config-next-start.script", host, out / "fetched");
            ASSERT_EQ(first.code, 0) << first.out;
            // The value has been fetched by now. The run under test gets the dead address, so it
            // depends on what the first run kept in the home.
            host = down;
        }
        break;
    }
    case Needs::InterstitialCounts:
        // Win 1 and game over 1 mean an advert each time, map 2 means every second showing. The
        // impression count after the run is worked out from these values.
        for (const auto& [key, value] : {std::pair<const char*, const char*>{"IntertitialWin", "1"},
                                         {"IntertitialMap", "2"},
                                         {"IntertitialGameOver", "1"}}) {
            const auto set = Ctl(
                {"server", "config", "set", key, value, "--type", "int", "--db", server.Database().string()});
            ASSERT_EQ(set.code, 0) << set.err;
        }
        break;
    case Needs::LevelRateUsTwo: {
        // The rule on the server and the player's progress are both set to level 2, so they meet
        // at the start of the script.
        const auto set = Ctl({"server", "config", "set", "LevelRateUS", "2", "--type", "int", "--db",
                              server.Database().string()});
        ASSERT_EQ(set.code, 0) << set.err;
        const auto prefs = Ctl({"prefs", "set", "--int", "LastLevelPlayed", "2"});
        ASSERT_EQ(prefs.code, 0) << prefs.err;
        break;
    }
    case Needs::AfterPushRegistered:
    case Needs::AfterPushShown: {
        // Registering comes first because the game makes up the device id itself; it is read back
        // from the home to address the message.
        const auto first = Play("push-register.script", host, out / "registered");
        ASSERT_EQ(first.code, 0) << first.out;
        std::string device;
        std::ifstream(home / "device-id") >> device;
        const auto send = Ctl({"server", "push", "send", "--to", device, "--title", "Novas fases", "--body",
                               "As fases 61 a 65 chegaram", "--db", server.Database().string()});
        ASSERT_EQ(send.code, 0) << send.err << send.out;
        // Here the message is shown during the set-up, so the run under test starts with it
        // already seen.
        if (look.script.needs == Needs::AfterPushShown) {
            const auto shown = Play("push-message.script", host, out / "shown");
            ASSERT_EQ(shown.code, 0) << shown.out;
        }
        break;
    }
    case Needs::FriendCodeBR:
    case Needs::FriendCodeNearTarget: {
        // One case plays from Brazil as a new player, the other from Portugal as a player with
        // nine levels won.
        const bool brazil = look.script.needs == Needs::FriendCodeBR;
        const std::string db = server.Database().string();
        // All three are in place before the game starts: the country, the friend's code and a
        // programme that has begun. The code belongs to "friend-device", whose balance is checked
        // after the run.
        for (const std::vector<std::string>& line :
             {std::vector<std::string>{"server", "geo", "set", brazil ? "BR" : "PT", "--db", db},
              std::vector<std::string>{"server", "referrals", "code", "friend-device", "--assign",
                                       "REFER2345", "--db", db},
              std::vector<std::string>{"server", "referrals", "programme", "set", "--start", "2024-03-01",
                                       "--enabled", "1", "--db", db}}) {
            const auto set = Ctl(line);
            ASSERT_EQ(set.code, 0) << set.err;
        }
        std::ofstream(home / "device-id") << kInvitedDevice << "\n";
        if (!brazil) {
            // Books nine wins of 3 points, 27 in all, directly on the server. That leaves the
            // invited player one level short of level 10, where the inviter is paid.
            for (int level = 1; level <= 9; ++level)
                ASSERT_EQ(ServerTest::Get(server.Port(),
                                          "/api/points/gain?onesignal_id=" + std::string(kInvitedDevice) +
                                              "&type=level_" + std::to_string(level) + "&points=3")
                              .status,
                          200);
            // The player's own progress must match the nine wins on the server, so that the game
            // goes on with level 10.
            const auto prefs = Ctl({"prefs", "set", "--int", "LastLevelPlayed", "9"});
            ASSERT_EQ(prefs.code, 0) << prefs.err;
            // A player this far along has rated the game: the rate-us panel would cover the settings button.
            const auto rated = Ctl({"prefs", "set", "RateUsAnswer_Bool", "true"});
            ASSERT_EQ(rated.code, 0) << rated.err;
        }
        break;
    }
    case Needs::ReferralMoneyBR:
    case Needs::AfterReferralPaid: {
        TestSupport::ReferralMoneySeed seed{.device = kReferralMoneyDevice};
        std::ofstream(home / "device-id") << kReferralMoneyDevice << "\n";
        // A fatal assertion inside a helper leaves just that helper, so each call is wrapped to
        // stop this test as well.
        ASSERT_NO_FATAL_FAILURE(TestSupport::SeedWithdrawer(server, seed));
        ASSERT_NO_FATAL_FAILURE(TestSupport::SeedReferrals(server, seed));
        if (look.script.needs == Needs::AfterReferralPaid) {
            const auto first = Play("referral-withdrawal.script", host, out / "requested");
            ASSERT_EQ(first.code, 0) << first.out;
            const auto list = Ctl({"server", "redemptions", "list", "--kind", "trade", "--device",
                                   kReferralMoneyDevice, "--json", "--db", server.Database().string()});
            auto trades = nlohmann::json::parse(list.out, nullptr, false);
            ASSERT_TRUE(trades.is_array() && trades.size() == 1u) << list.out;
            // The request id is read from the list and used for both operator steps; approving
            // comes before paying.
            const std::string id = std::to_string(trades[0].value("id", 0));
            for (const std::vector<std::string>& line :
                 {std::vector<std::string>{"server", "redemptions", "approve", id},
                  std::vector<std::string>{"server", "redemptions", "pay", id, "--reference", "E2E-PIX-1"}}) {
                std::vector<std::string> onDatabase = line;
                onDatabase.insert(onDatabase.end(), {"--db", server.Database().string()});
                const auto changed = Ctl(onDatabase);
                ASSERT_EQ(changed.code, 0) << changed.out << changed.err;
            }
            // Three more: a second withdrawal of another amount than the first.
            seed.firstFriend = 3;
            // These new referrals bring the 1575 of the second withdrawal, while the first was for
            // 1050. The different amounts let the check after the run tell the two requests apart.
            seed.friends = 3;
            ASSERT_NO_FATAL_FAILURE(TestSupport::SeedReferrals(server, seed));
        }
        break;
    }
    case Needs::ChallengeToday:
    case Needs::AfterChallenge: {
        // Dated by ServerToday and not by the local date, which can be a day ahead or behind near
        // midnight.
        const auto added = Ctl({"server", "challenges", "add", "--date", ServerToday(), "--title", "Siga-nos",
                                "--description", "Siga o Tovaro nas redes e ganhe pontos", "--points", "50",
                                "--url", "https://example.org/tovaro", "--db", server.Database().string()});
        ASSERT_EQ(added.code, 0) << added.out << added.err;
        const auto prefs = Ctl({"prefs", "set", "--int", "LastLevelPlayed", "2"});
        ASSERT_EQ(prefs.code, 0) << prefs.err;
        if (look.script.needs == Needs::AfterChallenge) {
            const auto first = Play("events-challenge-accept.script", host, out / "accepted");
            ASSERT_EQ(first.code, 0) << first.out;
        }
        break;
    }
    case Needs::TournamentOfThree: {
        // The wide dates keep the tournament open whenever the test is run.
        const auto created =
            Ctl({"server", "tournaments", "create", "--name", "Copa Tovaro", "--group-size", "3", "--opens",
                 "2020-01-01T00:00:00Z", "--closes", "2099-01-01T00:00:00Z", "--plays-until",
                 "2099-02-01T00:00:00Z", "--db", server.Database().string()});
        ASSERT_EQ(created.code, 0) << created.out << created.err;
        // Two other devices take places in a group of three, so the player fills the last one.
        for (const char* other : {"other-device-1", "other-device-2"}) {
            const auto placed = ServerTest::Get(
                server.Port(),
                std::string("/tovaro/vornel-challenge/pre-subscription?onesignal_id=") + other);
            ASSERT_EQ(placed.status, 200) << placed.raw;
        }
        break;
    }
    case Needs::AdGateUnlocked: {
        // A fixed id, because the ledger is read for this device after the run.
        std::ofstream(home / "device-id") << kAdGateDevice << "\n";
        for (const auto& args : {std::vector<std::string>{"prefs", "set", "--int", "LastLevelPlayed", "3"},
                                 std::vector<std::string>{"prefs", "set", "RateUsAnswer_Bool", "true"}}) {
            const auto set = Ctl(args);
            ASSERT_EQ(set.code, 0) << set.err;
        }
        break;
    }
    case Needs::HalloweenToday: {
        const auto set = Ctl({"server", "events", "set", "--date", ServerToday(), "--event", "Halloween",
                              "--db", server.Database().string()});
        ASSERT_EQ(set.code, 0) << set.out << set.err;
        break;
    }
    }
    // The run under test. Its pictures go to a folder of their own, and the offline flag is set
    // for the Offline need alone.
    const auto run = Play(look.script.name, host, out / "shots", look.script.needs == Needs::Offline);
    // Not fatal, so a failed script still gets the checks below, and their results help to find
    // the cause.
    EXPECT_EQ(run.code, 0) << run.out;
    // A script that takes no picture would pass the layout check without having been checked.
    EXPECT_GT(Pictures(out / "shots"), 0) << "no screenshot, so nothing was checked";
    if (look.script.needs == Needs::GemsByVideo) {
        // The 20 gems of a first start and the 5 of one watched video, granted once; the gems are the kit's
        // stock, no points, so the server booked nothing for the device.
        const auto gems = Ctl({"prefs", "get", "Gems"});
        EXPECT_EQ(gems.out, "25\n") << gems.err;
        std::string device;
        std::ifstream(home / "device-id") >> device;
        const auto r = Ctl({"server", "balance", device, "--json", "--db", server.Database().string()});
        auto json = nlohmann::json::parse(r.out, nullptr, false);
        // The fallback of -1 matters because 0 is the value expected: a missing field or
        // unreadable output must not pass for an empty balance. The later checks use it in the
        // same way.
        EXPECT_EQ(json.is_object() ? json.value("balance", -1) : -1, 0) << r.out << r.err;
        EXPECT_EQ(json.is_object() ? json.value("entries", -1) : -1, 0) << r.out;
    }
    if (look.script.needs == Needs::GemsNoFill) {
        const auto gems = Ctl({"prefs", "get", "Gems"});
        // Just the 20 gems of a first start remain.
        EXPECT_EQ(gems.out, "20\n") << "a video that never loaded granted gems " << gems.err;
    }
    if (look.script.needs == Needs::InterstitialCounts) {
        // Of a won and a lost level: the win (every one), the second of three showings of the map (every
        // second) and the loss (every one); each attempt found its advert loaded, so each is an impression.
        const auto r = Ctl({"server", "adnet", "report", "--json", "--db", server.Database().string()});
        ASSERT_EQ(r.code, 0) << r.err;
        auto json = nlohmann::json::parse(r.out, nullptr, false);
        // Stays at -1 when the report has no interstitial row, so a missing row shows up
        // differently from a row with 0.
        int64_t impressions = -1;
        if (json.is_object() && json.contains("report"))
            for (const auto& row : json["report"])
                if (row.value("format", "") == "interstitial")
                    impressions = row.value("impressions", int64_t{-1});
        // One for the win, one for the second map showing and one for the loss: 1 + 1 + 1 = 3.
        EXPECT_EQ(impressions, 3) << r.out;
    }
    if (look.script.needs == Needs::StatusSet) {
        EXPECT_EQ(Ctl({"server", "status", "clear", "--db", server.Database().string()}).code, 0);
    }
    // Scripts without a row in the table skip the whole body. For the others the row gives the
    // balance that must remain and the kinds of request that must exist.
    for (const RedeemOutcome& outcome : kRedeemOutcomes) {
        if (std::string(outcome.script) != look.script.name)
            continue;
        // One debit per accepted request, whatever a blocked attempt did: the client's entry booked
        // nothing again.
        const auto r =
            Ctl({"server", "balance", kRedeemDevice, "--json", "--db", server.Database().string()});
        auto json = nlohmann::json::parse(r.out, nullptr, false);
        EXPECT_EQ(json.is_object() ? json.value("balance", -1) : -1, outcome.balance) << r.out << r.err;
        const auto list = Ctl({"server", "redemptions", "list", "--device", kRedeemDevice, "--json", "--db",
                               server.Database().string()});
        ASSERT_EQ(list.code, 0) << list.err;
        auto requests = nlohmann::json::parse(list.out, nullptr, false);
        ASSERT_TRUE(requests.is_array()) << list.out;
        // Fatal, because the loop reads both lists with one index.
        ASSERT_EQ(requests.size(), outcome.kinds.size()) << list.out;
        for (size_t i = 0; i < requests.size(); ++i) {
            EXPECT_EQ(requests[i].value("kind", ""), outcome.kinds[i]) << list.out;
            EXPECT_EQ(requests[i].value("status", ""), "pending") << list.out;
        }
        const auto ledger =
            Ctl({"server", "ledger", kRedeemDevice, "--json", "--db", server.Database().string()});
        auto entries = nlohmann::json::parse(ledger.out, nullptr, false);
        // Adds 1 for each ledger entry with a negative booking, so the credit from the set-up is
        // not counted. The number must equal the number of requests, which catches a second debit
        // even if the request list looks right.
        size_t debits = 0;
        if (entries.is_array())
            for (const auto& e : entries)
                debits += e.value("booked", 0) < 0;
        EXPECT_EQ(debits, outcome.kinds.size()) << ledger.out;
        // No expected request means the script ended at the web page instead of a form.
        if (outcome.kinds.empty()) {
            // The web page was handed to the browser, its query (the device) left out of the log.
            EXPECT_NE(run.out.find("OpenURL recorded \"" + host + "/transfer\""), std::string::npos)
                << run.out;
            EXPECT_EQ(run.out.find("onesignal_id=" + std::string(kRedeemDevice)), std::string::npos);
        }
        // The personal data the forms sent is in no log line of the server or the game in the clear.
        for (const char* personal : {"529.982.247-25", "52998224725", "ana.silva@example.com",
                                     "ana.paypal@example.com", "21988887777", "912 345 678"}) {
            // The tax number is looked for with and without its punctuation, since either form
            // would give the player away.
            EXPECT_EQ(server.Output().find(personal), std::string::npos) << personal;
            EXPECT_EQ(run.out.find(personal), std::string::npos) << "the game logged " << personal;
        }
    }
    if (look.script.needs == Needs::AfterPixPaid || look.script.needs == Needs::AfterPixRefunded) {
        // Reading the statement changes nothing: the paid request keeps its debit, the rejected one its one
        // refund.
        const bool paid = look.script.needs == Needs::AfterPixPaid;
        const auto r =
            Ctl({"server", "balance", kRedeemDevice, "--json", "--db", server.Database().string()});
        auto json = nlohmann::json::parse(r.out, nullptr, false);
        // The set-up credited 2500 and the request took 1000. Paid, that leaves 1500; rejected,
        // the 1000 came back once and the balance is 2500 again.
        EXPECT_EQ(json.is_object() ? json.value("balance", -1) : -1, paid ? 1500 : 2500) << r.out << r.err;
        const auto list = Ctl({"server", "redemptions", "list", "--device", kRedeemDevice, "--json", "--db",
                               server.Database().string()});
        auto requests = nlohmann::json::parse(list.out, nullptr, false);
        ASSERT_TRUE(requests.is_array() && requests.size() == 1u) << list.out;
        EXPECT_EQ(requests[0].value("status", ""), paid ? "paid" : "rejected") << list.out;
    }
    if (look.script.needs == Needs::ReferralMoneyBR || look.script.needs == Needs::AfterReferralPaid) {
        // Exactly the money the server credited went out, once per withdrawal, and none is left.
        const auto list = Ctl({"server", "redemptions", "list", "--kind", "trade", "--device",
                               kReferralMoneyDevice, "--json", "--db", server.Database().string()});
        auto trades = nlohmann::json::parse(list.out, nullptr, false);
        ASSERT_TRUE(trades.is_array()) << list.out;
        const bool paid = look.script.needs == Needs::AfterReferralPaid;
        // With a paid withdrawal from the set-up there are two requests, the new one at index 0.
        // Otherwise there is just the one made by the script.
        ASSERT_EQ(trades.size(), paid ? 2u : 1u) << list.out;
        EXPECT_EQ(trades[0].value("amount", -1), paid ? 1575 : 1050) << list.out;
        // Newest first: the withdrawal just made waits; the paid one is the operator's.
        EXPECT_EQ(trades[0].value("status", ""), "pending") << list.out;
        if (paid) {
            EXPECT_EQ(trades[1].value("amount", -1), 1050) << list.out;
            EXPECT_EQ(trades[1].value("status", ""), "paid") << list.out;
        }
        const auto money = Ctl(
            {"server", "money", "show", kReferralMoneyDevice, "--json", "--db", server.Database().string()});
        auto account = nlohmann::json::parse(money.out, nullptr, false);
        // Withdrawals empty the money account, so a rest above 0 would mean that less was paid out
        // than credited.
        EXPECT_EQ(account.is_object() ? account.value("centavos", -1) : -1, 0) << money.out;
        // Money, not points: the player's points ledger is untouched by the withdrawals.
        const auto points =
            Ctl({"server", "balance", kReferralMoneyDevice, "--json", "--db", server.Database().string()});
        auto ledger = nlohmann::json::parse(points.out, nullptr, false);
        EXPECT_EQ(ledger.is_object() ? ledger.value("balance", -1) : -1, 0) << points.out;
        EXPECT_EQ(server.Output().find("52998224725"), std::string::npos);
        EXPECT_EQ(server.Output().find("ana.silva@example.com"), std::string::npos);
        EXPECT_EQ(run.out.find("52998224725"), std::string::npos) << "the game logged the Pix key";
    }
    if (look.script.needs == Needs::AdGateUnlocked) {
        // The offer's points booked once, by the wall's postback and under its transaction, none by the
        // game.
        const auto r = Ctl({"server", "ledger", kAdGateDevice, "--json", "--db", server.Database().string()});
        auto entries = nlohmann::json::parse(r.out, nullptr, false);
        ASSERT_TRUE(entries.is_array()) << r.out << r.err;
        int adgate = 0, booked = 0;
        for (const auto& e : entries)
            if (e.value("type", "").rfind("adgate_", 0) == 0) {
                ++adgate;
                booked += e.value("booked", 0);
                EXPECT_EQ(e.value("source", ""), "postback") << e.dump();
            }
        // Count and sum are both needed: two entries of 20 would also add up to 40.
        EXPECT_EQ(adgate, 1) << r.out;
        EXPECT_EQ(booked, 40) << r.out;
    }
    if (Ordering(look.script.needs)) {
        // One debit of 3000 per order in the ledger, which the HUD showed; each order one pending
        // request.
        const size_t orders = look.script.needs == Needs::AfterProductOrdered ? 2 : 1;
        const auto r =
            Ctl({"server", "balance", kRedeemDevice, "--json", "--db", server.Database().string()});
        auto json = nlohmann::json::parse(r.out, nullptr, false);
        // One order leaves 10000 - 3000 = 7000, two leave 4000.
        EXPECT_EQ(json.is_object() ? json.value("balance", -1) : -1, 10000 - 3000 * static_cast<int>(orders))
            << r.out << r.err;
        const auto list = Ctl({"server", "redemptions", "list", "--device", kRedeemDevice, "--json", "--db",
                               server.Database().string()});
        ASSERT_EQ(list.code, 0) << list.err;
        auto requests = nlohmann::json::parse(list.out, nullptr, false);
        ASSERT_TRUE(requests.is_array()) << list.out;
        ASSERT_EQ(requests.size(), orders) << list.out;
        for (const auto& request : requests) {
            EXPECT_EQ(request.value("kind", ""), "product") << list.out;
            EXPECT_EQ(request.value("status", ""), "pending") << list.out;
            EXPECT_EQ(request.value("amount", 0), 3000) << list.out;
        }
        // Contact and delivery data typed into the order form must not show up in the server's log
        // or the game's.
        EXPECT_EQ(server.Output().find("ana.silva@example.com"), std::string::npos);
        EXPECT_EQ(server.Output().find("5511987654321"), std::string::npos);
        EXPECT_EQ(run.out.find("ana.silva"), std::string::npos) << "the game logged the order";
        EXPECT_EQ(run.out.find("5511987654321"), std::string::npos) << "the game logged the order";
    }
    if (look.script.needs == Needs::FriendCodeBR || look.script.needs == Needs::FriendCodeNearTarget) {
        // The points the HUD showed are the server's: the invited device's entry, and the inviter's
        // after level 10.
        const auto balance = [&](const std::string& device) {
            // Gives -1 when there is no readable answer, which no expected balance equals.
            const auto r = Ctl({"server", "balance", device, "--json", "--db", server.Database().string()});
            auto json = nlohmann::json::parse(r.out, nullptr, false);
            return json.is_object() ? json.value("balance", -1) : -1;
        };
        const bool brazil = look.script.needs == Needs::FriendCodeBR;
        // From Brazil the code alone brings 40. In the other case the nine seeded wins give 27,
        // level 10 gives 3 and the code 40, which makes 70.
        EXPECT_EQ(balance(kInvitedDevice), brazil ? 40 : 9 * 3 + 3 + 40);
        if (!brazil) {
            // The inviter is checked just in the case that reaches level 10, where the reward
            // falls due.
            EXPECT_EQ(balance("friend-device"), 40);
        }
    }
}

// Makes one test of each look, named by LookName, so a single script, language and size can be
// picked with a gtest filter.
INSTANTIATE_TEST_SUITE_P(Shipped, ScriptLooks, ::testing::ValuesIn(Looks()), LookName);
