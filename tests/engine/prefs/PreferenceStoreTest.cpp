/*
 * Exercises the preference store on real files in a fresh temporary directory, then the static
 * PlayerPrefs facade. The usual path is to set values, Save, open the same path again and compare,
 * because a second store can learn the values from disk alone. The damage and failure tests also
 * check the directory listing and captured log lines, where a lost or half-written file would
 * show. The facade is shared by the whole process, so its test starts and ends with UseMemory.
 */
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"

#include "engine/log/Log.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <sys/resource.h>

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::PlayerPrefs;
using Engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {
std::string ReadFile(const fs::path& p) {
    // Binary mode keeps comparisons byte-exact, and a file that cannot be opened reads as an empty
    // string.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}
std::vector<fs::path> Listing(const fs::path& dir) {
    std::vector<fs::path> names;
    for (auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename());
    // directory_iterator yields entries in no specified order, so the sort is what makes
    // comparison with a fixed list repeatable.
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

TEST(PreferenceStore, ValueHasOneTypeAndOtherTypesReadTheDefault) {
    PreferenceStore store;
    store.SetInt("LastLevelPlayed", 12);
    store.SetFloat("volume", 0.75f);
    store.SetString("InviteCodeUser", "ABC123");
    EXPECT_EQ(store.GetInt("LastLevelPlayed"), 12);
    EXPECT_EQ(store.GetFloat("LastLevelPlayed", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("LastLevelPlayed", "none"), "none");
    EXPECT_EQ(store.GetFloat("volume"), 0.75f);
    EXPECT_EQ(store.GetInt("volume", 3), 3);
    EXPECT_EQ(store.GetString("InviteCodeUser"), "ABC123");
    EXPECT_EQ(store.GetInt("InviteCodeUser"), 0);
    EXPECT_EQ(store.GetString("absent"), "");

    // Setting a key with another type replaces the old value: the integer 12 is gone, and GetInt
    // falls back to its default of -7.
    store.SetString("LastLevelPlayed", "now text");
    EXPECT_EQ(store.GetInt("LastLevelPlayed", -7), -7);
    EXPECT_TRUE(store.HasKey("LastLevelPlayed"));
    store.DeleteKey("LastLevelPlayed");
    EXPECT_FALSE(store.HasKey("LastLevelPlayed"));
    store.DeleteAll();
    EXPECT_EQ(store.Count(), 0u);
}

TEST(PreferenceStore, SaveAndReopenKeepsEveryValueExactly) {
    const auto dir = TestSupport::FreshTempDir("prefs");
    const auto file = dir / "prefs.json";
    {
        auto store = PreferenceStore::OpenFile(file);
        store.SetInt("min", INT32_MIN);
        store.SetInt("max", INT32_MAX);
        store.SetFloat("third", 1.0f / 3.0f);
        // 1e-45f rounds to the smallest subnormal float, which is lost if a writer prints too few
        // digits or flushes tiny values to zero.
        store.SetFloat("tiny", 1e-45f);
        // JSON has no literal for NaN or infinity, so both need a form of their own on disk. NaN
        // never equals itself, hence the isnan check after reopening.
        store.SetFloat("nan", NAN);
        store.SetFloat("inf", -INFINITY);
        store.SetString("pt", "Tentando reconexão em:\n\"0:10\"");
        // The explicit length keeps the embedded NUL; a plain literal would stop there and store
        // one byte. 0xff cannot occur in UTF-8, so these bytes do not fit ordinary JSON text.
        store.SetString("bytes", std::string("\xff\x00\xc3", 3));
        store.SetString(std::string("\xfe key", 5), "odd key");
        store.SetString("", "empty key");
        ASSERT_TRUE(store.Save().Ok());
        EXPECT_FALSE(store.Dirty());
    }
    auto store = PreferenceStore::OpenFile(file);
    EXPECT_EQ(store.GetInt("min"), INT32_MIN);
    EXPECT_EQ(store.GetInt("max"), INT32_MAX);
    EXPECT_EQ(store.GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(store.GetFloat("tiny"), 1e-45f);
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    EXPECT_EQ(store.GetFloat("inf"), -INFINITY);
    EXPECT_EQ(store.GetString("pt"), "Tentando reconexão em:\n\"0:10\"");
    EXPECT_EQ(store.GetString("bytes"), std::string("\xff\x00\xc3", 3));
    EXPECT_EQ(store.GetString(std::string("\xfe key", 5)), "odd key");
    EXPECT_EQ(store.GetString(""), "empty key");
    EXPECT_EQ(store.Count(), 10u);
    // No temp file is left next to the store.
    EXPECT_EQ(Listing(dir), std::vector<fs::path>{"prefs.json"});
}

TEST(PreferenceStore, MissingFileStartsEmptyWithoutError) {
    const auto dir = TestSupport::FreshTempDir("prefs");
    LogCapture capture;
    // Nothing here creates "sub", so OpenFile must accept a path whose directory does not exist,
    // and Save must create it.
    auto store = PreferenceStore::OpenFile(dir / "sub" / "prefs.json");
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_TRUE(capture.Lines().empty());
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save().Ok());
    EXPECT_EQ(PreferenceStore::OpenFile(dir / "sub" / "prefs.json").GetInt("a"), 1);
}

TEST(PreferenceStore, DamagedFileIsMovedAsideAndStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::string content;
    };
    // The contents fail at different stages: parsing, the format marker, the version, the entry
    // type, the value range and the decoding. 4294967296 is 2^32, too big for an int, and '@' is
    // outside the base64 alphabet.
    const Case cases[] = {
        {"empty file", ""},
        {"truncated JSON", R"({"format":"tovaro-prefs","version":1,"entries":[{"key":"a","type":"int","val)"},
        {"garbage bytes", std::string("\x00\x01\x02garbage", 10)},
        {"other JSON", R"({"hello":1})"},
        {"wrong version", R"({"format":"tovaro-prefs","version":9,"entries":[]})"},
        {"bad type",
         R"({"format":"tovaro-prefs","version":1,"entries":[{"key":"a","type":"date","value":1}]})"},
        {"int out of range",
         R"({"format":"tovaro-prefs","version":1,"entries":[{"key":"a","type":"int","value":4294967296}]})"},
        {"damaged base64",
         R"({"format":"tovaro-prefs","version":1,"entries":[{"key":"a","type":"string","value64":"@@@"}]})"},
    };
    Engine::Log::SetConsole(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dir = TestSupport::FreshTempDir("prefs");
        const auto file = dir / "prefs.json";
        WriteFile(file, c.content);
        LogCapture capture;
        auto store = PreferenceStore::OpenFile(file);
        EXPECT_EQ(store.Count(), 0u);
        EXPECT_TRUE(capture.HasFragment("moved to"));
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
        const auto names = Listing(dir);
        ASSERT_EQ(names.size(), 1u);
        // rfind from position 0 can match only at the start, so this is a prefix test that leaves
        // the suffix open.
        EXPECT_EQ(names[0].string().rfind("prefs.json.corrupt-", 0), 0u);
        EXPECT_EQ(ReadFile(dir / names[0]), c.content);
        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Save().Ok());
        // The set-aside copy stays, and the new prefs.json makes two entries.
        EXPECT_EQ(Listing(dir).size(), 2u);
    }
    Engine::Log::SetConsole(true);
}

TEST(PreferenceStore, FailedSaveKeepsChangesInMemoryAndTheOldFile) {
    const auto dir = TestSupport::FreshTempDir("prefs");
    const auto file = dir / "prefs.json";
    auto store = PreferenceStore::OpenFile(file);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save().Ok());
    const auto before = ReadFile(file);
    store.SetInt("a", 2);
    store.SetString("long", std::string(4000, 'x'));
    // A file-size limit makes the write fail part-way, as a full disk would, even for root.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Ignoring SIGXFSZ turns a write past the limit into an error return; its default action would
    // end the test process.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit drops. The hard limit is kept, so even an unprivileged process can raise
    // the soft one again afterwards.
    rlimit small = old;
    small.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    Engine::Log::SetConsole(false);
    LogCapture capture;
    const auto saved = store.Save();
    Engine::Log::SetConsole(true);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved.Ok());
    EXPECT_TRUE(capture.HasFragment("Could not save the preference file"));
    EXPECT_TRUE(store.Dirty());
    EXPECT_EQ(store.GetInt("a"), 2);
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(Listing(dir), std::vector<fs::path>{"prefs.json"});
    // The change stayed dirty, so a second Save writes it without another Set call.
    EXPECT_TRUE(store.Save().Ok());
    EXPECT_EQ(PreferenceStore::OpenFile(file).GetInt("a"), 2);
}

TEST(PreferenceStore, StaleTempFilesOfAKilledSaveAreRemovedOnOpen) {
    const auto dir = TestSupport::FreshTempDir("prefs");
    WriteFile(dir / "prefs.json.tmp-12345", "{half");
    WriteFile(dir / "other.json", "{}");
    auto store = PreferenceStore::OpenFile(dir / "prefs.json");
    EXPECT_EQ(Listing(dir), std::vector<fs::path>{"other.json"});
}

TEST(PlayerPrefs, FacadeWorksInMemoryAndCloseSavesToTheOpenedFile) {
    PlayerPrefs::UseMemory();
    PlayerPrefs::SetInt("OpenLevel", 12);
    EXPECT_EQ(PlayerPrefs::GetInt("OpenLevel"), 12);
    EXPECT_TRUE(PlayerPrefs::Save().Ok());

    const auto dir = TestSupport::FreshTempDir("prefs");
    PlayerPrefs::Open(dir / "prefs.json");
    // Open replaces the in-memory values with those of the file, so a key set before it is no
    // longer visible.
    EXPECT_FALSE(PlayerPrefs::HasKey("OpenLevel"));
    PlayerPrefs::SetString("provisionaldeviceid", "abc");
    PlayerPrefs::SetFloat("f", 2.5f);
    // Setters change memory alone; here the file first appears when Close saves.
    EXPECT_FALSE(fs::exists(dir / "prefs.json"));
    EXPECT_TRUE(PlayerPrefs::Close().Ok());
    EXPECT_FALSE(PlayerPrefs::HasKey("provisionaldeviceid"));

    PlayerPrefs::Open(dir / "prefs.json");
    EXPECT_EQ(PlayerPrefs::GetString("provisionaldeviceid"), "abc");
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 2.5f);
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("f"));
    PlayerPrefs::UseMemory();
}
