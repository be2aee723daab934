/*
 * Checks how BinaryManager and JsonIO put data on disk and read it back. The fixture gives each
 * test a fresh temporary folder and points the persistent data path at its "persistent" subfolder,
 * so a bare name such as "record" resolves inside it. Tests save with one call, then compare the
 * raw bytes, the folder's entries or the decoded value, while a LogCapture made before the call
 * under test collects what it logs.
 */
#include "src/core/ApplicationPaths.h"
#include "src/core/BinaryManager.h"
#include "src/core/JsonIO.h"
#include "src/record/DataEvents.h"
#include "tests/support/LocalDataFixture.h"

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/resource.h>

namespace {

// Reads in binary mode so that bytes compare exactly. A file that cannot be opened gives an empty
// string, the same as an empty file, so callers that need the file to exist must check that
// separately.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Fields ties each JSON key to a member; the saved text lists the keys in this order.
struct Language {
    std::string name;
    std::vector<std::string> texts;
    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("name", &Language::name),
                               Engine::MakeField("texts", &Language::texts));
    }
};

// Builds the same record on each call, so a test can save one copy and compare the loaded value
// with another.
DataEvents TwoTouches() {
    DataEvents events;
    events.eventos.push_back(
        ClickEvent{{1.5f, -2}, {1.5f, -2}, "Playing", "22/12/2026 20:00:00", 1, 1.25f, 1.25f});
    events.eventos.push_back(ClickEvent{{0, 0}, {3, 4}, "main", "22/12/2026 20:00:02", 3, 3.5f, 3.5f});
    return events;
}

} // namespace

class FileStoresTest : public LocalDataFixture {
protected:
    void SetUp() override {
        LocalDataFixture::SetUp();
        dir = TestSupport::FreshTempDir("filestores");
        Tovaro::ApplicationPaths::SetPersistentDataPath(dir / "persistent");
    }
    // Undoes SetUp in reverse: the global data path is cleared before the folder it points into is
    // deleted.
    void TearDown() override {
        Tovaro::ApplicationPaths::SetPersistentDataPath({});
        std::filesystem::remove_all(dir);
        LocalDataFixture::TearDown();
    }
    std::filesystem::path dir;
};

TEST_F(FileStoresTest, LoadBeforeSaveGivesTheDefaultAndCreatesNothing) {
    Engine::LogCapture log;
    auto events = Tovaro::BinaryManager::Load<DataEvents>("record", DataEvents{});
    ASSERT_TRUE(events);
    EXPECT_TRUE(events->eventos.empty());
    EXPECT_FALSE(std::filesystem::exists(Tovaro::BinaryManager::FilePath("record")));
    EXPECT_TRUE(log.Has((dir / "persistent" / "record.dat").string()));
}

TEST_F(FileStoresTest, SaveThenLoadRoundTripsAndLogs) {
    Engine::LogCapture log;
    ASSERT_TRUE(Tovaro::BinaryManager::Save(TwoTouches(), "record").Ok());
    EXPECT_TRUE(log.Has("Save"));
    // With no default passed, a value here can only have come from the file.
    auto back = Tovaro::BinaryManager::Load<DataEvents>("record", std::nullopt);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, TwoTouches());
    // The stream names the record classes with the library from the build settings.
    auto bytes = ReadText(Tovaro::BinaryManager::FilePath("record"));
    EXPECT_NE(bytes.find(Tovaro::BuildSettings::Instance().nrbfLibraryName), std::string::npos);
    // No temporary file is left beside it.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "persistent")) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST_F(FileStoresTest, DamagedFileGivesNothingAndIsKept) {
    ASSERT_TRUE(Tovaro::BinaryManager::Save(TwoTouches(), "record").Ok());
    auto path = Tovaro::BinaryManager::FilePath("record");
    auto bytes = ReadText(path);
    {
        // The inner scope closes the stream, so the shortened file is fully written before Load
        // opens it.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes.substr(0, bytes.size() / 2);
    }
    Engine::LogCapture log;
    // A default is passed but not returned: it stands in for a missing file, not for a damaged
    // one.
    EXPECT_EQ(Tovaro::BinaryManager::Load<DataEvents>("record", DataEvents{}), std::nullopt);
    EXPECT_TRUE(log.HasFragment("truncated"));
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(FileStoresTest, FailedSaveKeepsTheOldFile) {
    ASSERT_TRUE(Tovaro::BinaryManager::Save(TwoTouches(), "record").Ok());
    auto path = Tovaro::BinaryManager::FilePath("record");
    auto before = ReadText(path);
    DataEvents more = TwoTouches();
    // Makes 52 touches in all, enough to take the encoded record past the 1000-byte limit set
    // below.
    for (int i = 0; i < 50; ++i)
        more.eventos.push_back(more.eventos[0]);
    // A file-size limit makes the write fail part-way, as a full disk would.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit returns an error instead of ending the process.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    rlimit small = old;
    small.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    Engine::LogCapture log;
    auto saved = Tovaro::BinaryManager::Save(more, "record");
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The old limit is back before the signal action, because the other order would let an
    // oversized write end the process. Both are restored before the checks, since they apply to
    // the whole process and not just to this save.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved.Ok());
    EXPECT_FALSE(log.Has("Save"));
    EXPECT_TRUE(log.HasFragment("writing failed"));
    EXPECT_EQ(ReadText(path), before);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "persistent")) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

// The 200-byte text is replaced by one of 2 bytes; without truncation, 198 bytes of 'z' would
// follow the braces. Neither "a" nor "b" exists before the first write.
TEST_F(FileStoresTest, WriteToFileCreatesFoldersAndLeavesNoTail) {
    auto folder = dir / "a" / "b";
    ASSERT_TRUE(Tovaro::JsonIO::WriteToFile(folder, "x.json", std::string(200, 'z')).Ok());
    ASSERT_TRUE(Tovaro::JsonIO::WriteToFile(folder, "x.json", "{}").Ok());
    EXPECT_EQ(ReadText(folder / "x.json"), "{}");
    EXPECT_TRUE(Tovaro::JsonIO::FileExists(folder / "x.json"));
}

TEST_F(FileStoresTest, JsonSaveIsIndentedAndReadsBack) {
    Language lang{"pt-BR", {"Ol\xC3\xA1", "Jogar"}};
    ASSERT_TRUE(Tovaro::JsonIO::Save(dir, "pt.json", lang).Ok());
    auto text = ReadText(dir / "pt.json");
    EXPECT_EQ(text, "{\n  \"name\": \"pt-BR\",\n  \"texts\": [\n    \"Ol\xC3\xA1\",\n    \"Jogar\"\n  ]\n}");
    // Keys match whatever their case, and a key with no matching field is skipped.
    auto back = Tovaro::JsonIO::FromJson<Language>(R"({"NAME":"en","Texts":["Play"],"extra":1})");
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back->name, "en");
    EXPECT_EQ(Tovaro::JsonIO::GetFilePath("pt.json"), dir / "persistent" / "pt.json");
}

TEST_F(FileStoresTest, DeleteOfAMissingFileOnlyLogs) {
    Engine::LogCapture log;
    Tovaro::JsonIO::Delete(dir / "missing.json");
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "File is not found!!"));
    ASSERT_TRUE(Tovaro::JsonIO::WriteToFile(dir, "here.json", "1").Ok());
    // Drops the error from the missing file, so the last check sees only what the successful
    // delete logs.
    log.Clear();
    Tovaro::JsonIO::Delete(dir / "here.json");
    EXPECT_FALSE(Tovaro::JsonIO::FileExists(dir / "here.json"));
    EXPECT_FALSE(log.Has("File is not found!!"));
}
