// A damaged preference file at open: moved aside, the backup loaded, or only the bad entry dropped; and the
// backup each save keeps.
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"

#include "engine/log/Log.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::PlayerPrefs;
using Engine::PreferenceStore;
using Kind = Engine::PreferenceStore::LoadReport::Kind;
namespace fs = std::filesystem;

namespace {

// Stands for personal data an entry may hold: no log line may ever show it, not even a part of it.
constexpr const char* kEmail = "maria.souza@example.com";
// The truncated file keeps only the first 15 characters of the address. A message quoting that
// remainder would not contain the whole address, but it would contain these 11 characters, so the
// log is searched for them.
constexpr const char* kEmailPart = "maria.souza";

// Binary mode keeps each byte, so files can be compared exactly. A file that cannot be opened
// reads as an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// Replaces what the file held. The stream closes on return, so the content is there for the next
// open.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// The folder's names with the time stamp of a set-aside file written as '*'.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        // The stamp differs from run to run, so it is cut off. The search works in the middle of a
        // name, which covers "prefs.json.corrupt-" and "prefs.json.bak.corrupt-" alike.
        if (auto at = name.find(".corrupt-"); at != std::string::npos)
            name = name.substr(0, at) + ".corrupt-*";
        names.push_back(name);
    }
    // Directory iteration has no fixed order; the expected lists are written in sorted order.
    std::sort(names.begin(), names.end());
    return names;
}

// rfind with position 0 tests for a prefix. Since ".corrupt-" must follow directly, "prefs.json"
// does not match the set-aside backup. Returns an empty path when nothing matches.
fs::path FindAside(const fs::path& dir, const std::string& prefix) {
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix + ".corrupt-", 0) == 0)
            return e.path();
    return {};
}

// A player's store as the game writes it: level 12 now, level 7 at the save before.
std::string StoreText(int level) {
    PreferenceStore store;
    store.SetInt("OpenLevel", level);
    store.SetInt("Gems", 40);
    store.SetString("email", kEmail);
    return store.Serialize();
}

// The levels show which source was loaded: 12 is the main file, 7 the backup. These strings are
// built in the order they are written, so they must stay above the cases that copy them.
const std::string kCurrent = StoreText(12);
const std::string kBackup = StoreText(7);
// Cut in the middle of the e-mail, where a parser's own message would quote it.
const std::string kTruncated = kCurrent.substr(0, kCurrent.find(kEmail) + 15);

// One damaged state on disk and what opening it must give: the kind of result, the level, the log
// text and the files left in the folder.
struct RecoveryCase {
    const char* name;
    // The file's content; nullopt for no file.
    std::optional<std::string> file;
    // Set only when file is nullopt; with both unset, the file is simply missing.
    bool fileIsFolder = false;
    std::optional<std::string> backup;
    Kind kind;
    // 12 when the main file was used, 7 when the backup was, 0 when neither could be read.
    int level;
    // Plain words the error line must hold after the file's name.
    const char* says;
    // The sorted folder right after the open, before the test saves anything.
    std::vector<std::string> namesAfter;
};

// GoogleTest prints the parameter with this; without it a failure would show the struct as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const RecoveryCase& c) {
    return out << c.name;
}

// The address stands in two places: as the faulty value of "Gems", which must stay out of the log,
// and as a valid "email" entry, which must still load.
const std::string kWrongTypeEntry =
    R"({"format":"tovaro-prefs","version":1,"entries":[)"
    R"({"key":"OpenLevel","type":"int","value":12},{"key":"Gems","type":"int","value":")" +
    std::string(kEmail) + R"("},{"key":"email","type":"string","value":")" + kEmail + R"("}]})";

// When the backup is used, prefs.json is absent afterwards: opening moves a damaged file aside but
// does not write the restored content back. With a single bad entry the file stays in place and
// wins over the backup, hence level 12. A backup that cannot be read is set aside too.
const RecoveryCase kCases[] = {
    {"file truncated",
     kTruncated,
     false,
     kBackup,
     Kind::RestoredFromBackup,
     7,
     "ends too early",
     {"prefs.json.bak", "prefs.json.corrupt-*"}},
    {"junk bytes",
     std::string("{\"note\":\"") + kEmail + "\x89\xff\x01 junk",
     false,
     kBackup,
     Kind::RestoredFromBackup,
     7,
     "holds unreadable content",
     {"prefs.json.bak", "prefs.json.corrupt-*"}},
    {"empty file",
     "",
     false,
     kBackup,
     Kind::RestoredFromBackup,
     7,
     "is empty",
     {"prefs.json.bak", "prefs.json.corrupt-*"}},
    {"NUL bytes",
     std::string(4096, '\0'),
     false,
     kBackup,
     Kind::RestoredFromBackup,
     7,
     "holds only NUL bytes",
     {"prefs.json.bak", "prefs.json.corrupt-*"}},
    {"a folder in its place",
     std::nullopt,
     true,
     kBackup,
     Kind::RestoredFromBackup,
     7,
     "is a folder, not a file",
     {"prefs.json.bak", "prefs.json.corrupt-*"}},
    {"file missing beside a backup",
     std::nullopt,
     false,
     kBackup,
     Kind::RestoredFromBackup,
     7,
     "is missing",
     {"prefs.json.bak"}},
    {"one entry of the wrong type",
     kWrongTypeEntry,
     false,
     kBackup,
     Kind::EntriesDropped,
     12,
     "entry 1 (\"Gems\") holds text where a whole number belongs; the entry is dropped",
     {"prefs.json", "prefs.json.bak"}},
    {"backup damaged too",
     kTruncated,
     false,
     std::string("{\"format\":"),
     Kind::StartedFresh,
     0,
     "its backup",
     {"prefs.json.bak.corrupt-*", "prefs.json.corrupt-*"}},
    {"no backup",
     kTruncated,
     false,
     std::nullopt,
     Kind::StartedFresh,
     0,
     "starting with defaults",
     {"prefs.json.corrupt-*"}},
    {"clean file", kCurrent, false, kBackup, Kind::Clean, 12, nullptr, {"prefs.json", "prefs.json.bak"}},
};

// Damage is reported as errors on purpose here, so the console is silenced for each case. The
// switch is global, and TearDown turns it back on even when an ASSERT ends the test early.
class PreferenceRecovery : public ::testing::TestWithParam<RecoveryCase> {
protected:
    void SetUp() override { Engine::Log::SetConsole(false); }
    void TearDown() override { Engine::Log::SetConsole(true); }
};

} // namespace

TEST_P(PreferenceRecovery, OpenLoadsWhatIsLeftAndSaysWhatWasWrong) {
    const RecoveryCase& c = GetParam();
    const auto dir = TestSupport::FreshTempDir("prefs-recovery");
    const auto file = dir / "prefs.json";
    if (c.file)
        WriteFile(file, *c.file);
    // The child makes the folder non-empty, so it has to be moved aside as a whole.
    if (c.fileIsFolder)
        fs::create_directories(file / "inside");
    if (c.backup)
        WriteFile(dir / "prefs.json.bak", *c.backup);

    // Must exist before the open, because the reports are logged while the file is loaded.
    LogCapture log;
    auto store = PreferenceStore::OpenFile(file);

    EXPECT_EQ(store.LastLoad().kind, c.kind);
    EXPECT_EQ(store.GetInt("OpenLevel"), c.level);
    EXPECT_EQ(store.GetString("email"), c.kind == Kind::StartedFresh ? "" : kEmail);
    // Has to come before the save below, which creates prefs.json again.
    EXPECT_EQ(Names(dir), c.namesAfter);
    if (c.says) {
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_TRUE(log.HasFragment(c.says)) << log.Lines()[0].text;
    } else {
        EXPECT_TRUE(log.Lines().empty());
    }
    // Each line must be an error, name the file and hold no part of the address. The searched path
    // has no closing quote, so lines about prefs.json.bak match as well.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.level, LogLevel::Error) << line.text;
        EXPECT_NE(line.text.find("Preference file \"" + file.string()), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(kEmailPart), std::string::npos) << "a value reached the log: " << line.text;
    }
    // Applies only where a real file was set aside; a missing file or a folder has no content to
    // compare.
    if (c.file && c.kind != Kind::EntriesDropped && c.kind != Kind::Clean) {
        EXPECT_EQ(ReadFile(FindAside(dir, "prefs.json")), *c.file) << "the damaged file is kept as it was";
    }

    if (c.kind == Kind::EntriesDropped) {
        // HasKey tells a dropped entry from one that was loaded with the value 0.
        EXPECT_FALSE(store.HasKey("Gems"));
        EXPECT_EQ(store.LastLoad().droppedKeys, std::vector<std::string>{"Gems"});
    } else {
        EXPECT_TRUE(store.LastLoad().droppedKeys.empty());
    }
    if (c.kind == Kind::RestoredFromBackup) {
        EXPECT_TRUE(
            log.HasFragment("restored the last good copy from \"" + (dir / "prefs.json.bak").string()));
    }

    // What was loaded is what the next start finds, with no further report.
    ASSERT_TRUE(store.Save().Ok());
    // Removes the first open's reports, so that the check at the end sees only what the second
    // open logs.
    log.Clear();
    auto again = PreferenceStore::OpenFile(file);
    EXPECT_EQ(again.LastLoad().kind, Kind::Clean);
    EXPECT_EQ(again.GetInt("OpenLevel"), c.level);
    EXPECT_TRUE(log.Lines().empty());
}

// GoogleTest allows only letters, digits and underscores in these names, so "file truncated"
// becomes "file_truncated". Two cases must not end up with the same name.
INSTANTIATE_TEST_SUITE_P(Cases, PreferenceRecovery, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
    return name;
});

// The backup is always one save behind: after the second save it holds the first file byte for
// byte, after the third the second.
TEST(PreferenceBackup, EachSaveKeepsTheFileItReplaced) {
    const auto dir = TestSupport::FreshTempDir("prefs-backup");
    const auto file = dir / "prefs.json";
    auto store = PreferenceStore::OpenFile(file);
    store.SetInt("OpenLevel", 1);
    ASSERT_TRUE(store.Save().Ok());
    EXPECT_FALSE(fs::exists(dir / "prefs.json.bak")) << "the first save has nothing to keep";
    const std::string first = ReadFile(file);

    store.SetInt("OpenLevel", 2);
    ASSERT_TRUE(store.Save().Ok());
    EXPECT_EQ(ReadFile(dir / "prefs.json.bak"), first);
    const std::string second = ReadFile(file);
    EXPECT_NE(second, first);

    store.SetInt("OpenLevel", 3);
    ASSERT_TRUE(store.Save().Ok());
    EXPECT_EQ(ReadFile(dir / "prefs.json.bak"), second);
    // Only one older copy is kept, and no temporary file stays behind.
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
}

// A save normally turns the file on disk into the backup. If that file was damaged in the
// meantime, the older good backup must survive instead.
TEST(PreferenceBackup, AFileThatDoesNotReadWholeNeverBecomesTheBackup) {
    struct Row {
        const char* name;
        std::string onDisk;
        // Whether the save logs that the file was refused: it does for text that cannot be read,
        // and stays silent when only an entry is bad.
        bool warned;
    };
    const Row rows[] = {
        {"truncated since it was loaded", R"({"format":"tovaro-prefs","version":1,"entr)", true},
        {"an entry of the wrong type",
         R"({"format":"tovaro-prefs","version":1,"entries":[{"key":"a","type":"float","value":[1]}]})",
         false},
    };
    Engine::Log::SetConsole(false);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto dir = TestSupport::FreshTempDir("prefs-backup");
        const auto file = dir / "prefs.json";
        auto store = PreferenceStore::OpenFile(file);
        store.SetInt("OpenLevel", 1);
        ASSERT_TRUE(store.Save().Ok());
        // The second save is what creates the backup, holding level 1; without it there would be
        // nothing to protect.
        store.SetInt("OpenLevel", 2);
        ASSERT_TRUE(store.Save().Ok());
        const std::string goodBackup = ReadFile(dir / "prefs.json.bak");

        // Changes the file behind the store's back. The store still has its entries in memory, so
        // the next save writes level 3 in full.
        WriteFile(file, row.onDisk);
        LogCapture log;
        store.SetInt("OpenLevel", 3);
        ASSERT_TRUE(store.Save().Ok());
        EXPECT_EQ(ReadFile(dir / "prefs.json.bak"), goodBackup);
        EXPECT_EQ(PreferenceStore::OpenFile(file).GetInt("OpenLevel"), 3);
        EXPECT_EQ(log.HasFragment("it did not become the backup"), row.warned);
    }
    Engine::Log::SetConsole(true);
}

TEST(PreferenceBackup, EachOpenIsToldApartAndTheFacadeReportsTheLastOne) {
    const auto dir = TestSupport::FreshTempDir("prefs-backup");
    const auto file = dir / "prefs.json";
    // A store that never opened a file reports Clean.
    EXPECT_EQ(PreferenceStore().LastLoad().kind, Kind::Clean);
    // Both opens find the same empty folder, so only loadNumber can tell the two reports apart.
    const auto first = PreferenceStore::OpenFile(file).LastLoad().loadNumber;
    const auto second = PreferenceStore::OpenFile(file).LastLoad().loadNumber;
    EXPECT_NE(first, second);

    WriteFile(dir / "prefs.json.bak", kBackup);
    // An empty file beside a good backup makes the facade's open restore level 7.
    WriteFile(file, "");
    Engine::Log::SetConsole(false);
    PlayerPrefs::Open(file);
    Engine::Log::SetConsole(true);
    EXPECT_EQ(PlayerPrefs::LastLoadReport().kind, Kind::RestoredFromBackup);
    EXPECT_EQ(PlayerPrefs::LastLoadReport().problem, "is empty");
    EXPECT_EQ(PlayerPrefs::GetInt("OpenLevel"), 7);
    // Switching to memory replaces the report as well, so the earlier restore is no longer shown.
    PlayerPrefs::UseMemory();
    EXPECT_EQ(PlayerPrefs::LastLoadReport().kind, Kind::Clean);
}
