#include "engine/prefs/PreferenceStore.h"

#include "engine/log/Log.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <random>
#include <unistd.h>

using Engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {
// The payload of save number n: growing, and derivable from n so a mixed file is detected.
std::string Payload(int n) {
    return std::string(static_cast<size_t>(n % 4000) + 1, static_cast<char>('a' + n % 26));
}

[[noreturn]] void SaveForever(const fs::path& file) {
    auto store = PreferenceStore::OpenFile(file);
    int n = store.GetInt("n", 0);
    while (true) {
        ++n;
        store.SetInt("n", n);
        store.SetString("payload", Payload(n));
        store.SetString("key" + std::to_string(n % 50), Payload(n));
        if (!store.Save().Ok())
            _exit(3);
    }
}
} // namespace

// A child saves without pause and is killed at random moments; after each kill the file must hold one
// complete save, and each restart continues from it.
TEST(PreferenceStoreCrash, KilledDuringSavesLeavesOldOrNewCompleteContent) {
    Engine::Log::SetConsole(false);
    const auto dir = TestSupport::FreshTempDir("prefs-crash");
    const auto file = dir / "prefs.json";
    std::mt19937 rng(12345);
    int last = 0;
    int kills = 0;
    for (int round = 0; round < 30; ++round) {
        auto child = TestSupport::ChildProcess::Fork([&] { SaveForever(file); });
        ASSERT_TRUE(child.Started()) << child.StartError();
        ::usleep(2000 + rng() % 25000);
        const auto status = child.Kill(SIGKILL);
        ASSERT_TRUE(status.Signaled()) << "child ended by itself, exit code " << status.Code() << "\n"
                                       << child.Stderr();
        ++kills;
        if (!fs::exists(file))
            continue; // killed before its first save completed
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        auto parsed = PreferenceStore::Parse(text);
        ASSERT_TRUE(parsed.Ok()) << "round " << round << ": " << parsed.ErrorText() << "\n"
                                 << text.substr(0, 200);
        const auto& entries = *parsed;
        ASSERT_TRUE(entries.count("n"));
        const int n = std::get<std::int32_t>(entries.at("n"));
        EXPECT_GE(n, last) << "round " << round;
        EXPECT_EQ(std::get<std::string>(entries.at("payload")), Payload(n)) << "round " << round;
        last = n;
    }
    EXPECT_EQ(kills, 30);
    // How many saves fit between kills depends on the disk and the machine's load; any completed save
    // means the kills landed among saves.
    EXPECT_GT(last, 0) << "the child never completed a save; the test proved nothing";
    Engine::Log::SetConsole(true);
}
