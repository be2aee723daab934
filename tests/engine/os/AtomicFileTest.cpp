/*
 * Checks that a file is replaced as a whole or not at all, and that temporary files do not pile up
 * beside it. The tests judge by what is on disk: the content read back, and the list of names in
 * the folder, which shows any temp left behind. Each works in a folder from FreshTempDir.
 */
#include "engine/os/AtomicFile.h"

#include "engine/os/Process.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

using Engine::AtomicFile;
namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted before they are compared with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(AtomicFile, WriteCreatesTheFoldersAndLeavesOnlyTheFile) {
    const auto dir = TestSupport::FreshTempDir("atomic");
    const auto file = dir / "a" / "b" / "x.json";
    ASSERT_TRUE(AtomicFile::Write(file, std::string(300, 'z')).Ok());
    // The second write is much shorter than the first 300 bytes, so any old text left at the end
    // would show.
    ASSERT_TRUE(AtomicFile::Write(file, "{}").Ok());
    EXPECT_EQ(ReadText(file), "{}");
    EXPECT_EQ(Listing(file.parent_path()), std::vector<std::string>{"x.json"});
    // Stored records may be personal: only the owner reads them.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(AtomicFile, ReadHonoursTheSizeLimit) {
    struct Row {
        size_t size;
        std::uintmax_t limit;
        bool accepted;
    };
    // The limit is inclusive: 10 bytes pass a limit of 10 and 11 do not, and an empty file passes
    // a limit of 0. The 70000-byte rows repeat this for a larger file.
    const Row rows[] = {
        {0, 0, true}, {10, 10, true}, {11, 10, false}, {70000, 69999, false}, {70000, 70000, true}};
    const auto dir = TestSupport::FreshTempDir("atomic");
    for (const auto& row : rows) {
        const auto file = dir / "data.bin";
        WriteText(file, std::string(row.size, '\x01'));
        const auto read = AtomicFile::Read(file, row.limit);
        ASSERT_EQ(read.Ok(), row.accepted) << "size " << row.size << ", limit " << row.limit;
        if (row.accepted)
            EXPECT_EQ(read->size(), row.size) << "size " << row.size;
        else
            EXPECT_NE(read.ErrorText().find("larger than " + std::to_string(row.limit)), std::string::npos)
                << read.ErrorText();
    }
}

TEST(AtomicFile, ReadOfAMissingFileNamesIt) {
    const auto file = TestSupport::FreshTempDir("atomic") / "missing.dat";
    const auto read = AtomicFile::Read(file, 100);
    ASSERT_FALSE(read.Ok());
    EXPECT_NE(read.ErrorText().find(file.string() + ": cannot open"), std::string::npos) << read.ErrorText();
}

TEST(AtomicFile, FailedWriteKeepsTheOldFileAndRemovesItsTemp) {
    const auto dir = TestSupport::FreshTempDir("atomic");
    const auto file = dir / "record.dat";
    ASSERT_TRUE(AtomicFile::Write(file, "old content").Ok());
    // A file-size limit makes the write fail part-way, as a full disk would, even for root.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered; the hard limit stays, so the old value can be set again
    // without special rights.
    rlimit small = old;
    // The 5000 bytes below cannot fit in 1000. With SIGXFSZ ignored the write returns an error; by
    // default the signal would end the test program.
    small.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const auto written = AtomicFile::Write(file, std::string(5000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    // Limit and handler are put back before the assertions, since a failed ASSERT returns at once
    // and would leave them set for later tests.
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_FALSE(written.Ok());
    EXPECT_NE(written.ErrorText().find(file.string() + ": writing failed"), std::string::npos)
        << written.ErrorText();
    EXPECT_EQ(ReadText(file), "old content");
    EXPECT_EQ(Listing(dir), std::vector<std::string>{"record.dat"});
}

TEST(AtomicFile, TempsLeftByAKilledProcessOfTheSameIdDoNotBlockAWrite) {
    const auto dir = TestSupport::FreshTempDir("atomic");
    const auto file = dir / "prefs.json";
    // The names carry this process's own id with counters 0 to 7, as if an earlier process with
    // the same id had died in mid-write. Write must still succeed when such names are taken.
    for (int n = 0; n < 8; ++n)
        WriteText(dir / ("prefs.json.tmp-" + std::to_string(Engine::Process::Id()) + "-" + std::to_string(n)),
                  "{half");
    ASSERT_TRUE(AtomicFile::Write(file, "{}").Ok());
    EXPECT_EQ(ReadText(file), "{}");
}

TEST(AtomicFile, RemoveStaleTempsRemovesOnlyThatFilesTemps) {
    const auto dir = TestSupport::FreshTempDir("atomic");
    // Both temp forms of prefs.json must go, with one number or two after tmp-. The temp of
    // other.json and the .bak file, which only shares the prefix, must stay.
    for (const char* name : {"prefs.json", "prefs.json.tmp-12345", "prefs.json.tmp-1-2",
                             "other.json.tmp-12345", "prefs.json.bak"})
        WriteText(dir / name, "x");
    AtomicFile::RemoveStaleTemps(dir / "prefs.json");
    EXPECT_EQ(Listing(dir),
              (std::vector<std::string>{"other.json.tmp-12345", "prefs.json", "prefs.json.bak"}));
}

TEST(AtomicFile, ConcurrentWritersOfOneFileLeaveOneWholeContent) {
    const auto dir = TestSupport::FreshTempDir("atomic");
    const auto file = dir / "shared.dat";
    std::vector<std::string> contents;
    // Each content has its own letter and length, from 20000 times a to 23000 times d, so a mixed
    // or cut-off file equals none of them.
    for (int t = 0; t < 4; ++t)
        contents.push_back(std::string(20000 + t * 1000, static_cast<char>('a' + t)));
    std::vector<std::thread> writers;
    // The threads hold references into contents, so it must be complete before the first one
    // starts and unchanged until all are joined.
    for (const auto& content : contents)
        writers.emplace_back([&file, &content] {
            for (int i = 0; i < 20; ++i)
                EXPECT_TRUE(AtomicFile::Write(file, content).Ok());
        });
    for (auto& writer : writers)
        writer.join();
    EXPECT_NE(std::find(contents.begin(), contents.end(), ReadText(file)), contents.end());
    EXPECT_EQ(Listing(dir), std::vector<std::string>{"shared.dat"});
}

namespace {

TEST(AtomicFile, CommitPutsAFileWrittenElsewhereInPlaceAndRefusesAMissingOne) {
    const auto dir = TestSupport::FreshTempDir("atomic-commit");
    { std::ofstream(dir / "pack.part") << "level data"; }
    std::ofstream(dir / "pack") << "old";
    ASSERT_TRUE(Engine::AtomicFile::Commit(dir / "pack.part", dir / "pack").Ok());
    std::ifstream in(dir / "pack");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "level data");
    EXPECT_FALSE(std::filesystem::exists(dir / "pack.part"));
    auto missing = Engine::AtomicFile::Commit(dir / "none.part", dir / "pack");
    EXPECT_FALSE(missing.Ok());
    EXPECT_NE(missing.ErrorText().find("none.part"), std::string::npos) << missing.ErrorText();
}

} // namespace
