/*
 * Runs file downloads against a local server with canned replies and checks what each kind of
 * ending leaves on disk. Received bytes gather in a partial file beside the target, and the final
 * name appears only after success; a partial file present at the start turns the request into a
 * ranged one. The fixture holds the folder, the paths and the server. A test sets a reply, runs a
 * download, then compares both paths, the failure kind and the byte counts. Several tests write
 * the partial file first, because its length decides the Range header.
 */
#include "engine/web/WebRequest.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/NetTestLoop.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using Engine::WebFailure;
using Engine::WebRequest;
using TestSupport::CannedHttpServer;
using TestSupport::CannedReply;

namespace fs = std::filesystem;

namespace {

// Bytes that differ along the file, so a piece appended at the wrong place shows.
std::string Pack(size_t size) {
    std::string bytes(size, '\0');
    // i * 7 alone would repeat every 256 bytes; adding i / 251 shifts the pattern, so byte 0 is 0
    // while byte 256 is 1.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// A missing file reads as an empty string, so tests that care about absence ask fs::exists
// instead.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces earlier content. The stream is a temporary, so the file is flushed and closed before
// the function returns.
void WriteAll(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class WebRequestDownloadTest : public ::testing::Test {
protected:
    const std::string pack = Pack(200000);
    const fs::path dir = TestSupport::FreshTempDir("download");
    // Members are initialised in declaration order: target needs dir, and partial needs target.
    const fs::path target = dir / "packs" / "levels.pack";
    const fs::path partial = WebRequest::PartialPath(target);
    CannedHttpServer server;

    // Returns a request that has ended, whatever its outcome. The wait uses EXPECT because a
    // googletest ASSERT cannot be used in a function that returns a value.
    WebRequest Download(const CannedReply& reply, const Engine::WebRequestOptions& options = {}) {
        server.Set("/levels.pack", reply);
        auto request = WebRequest::Download(server.Url("/levels.pack"), target, options);
        EXPECT_TRUE(TestSupport::WaitForRequest(request));
        return request;
    }
    // Needs at least one request to have reached the server, since it reads the last one recorded.
    // An absent header gives an empty string.
    std::string LastRange() const { return server.Requests().back().Header("Range"); }
};

} // namespace

TEST_F(WebRequestDownloadTest, AWholeReplyBecomesTheFileInAFolderMadeForIt) {
    auto request = Download({.body = pack, .ranges = true});
    ASSERT_TRUE(request.Succeeded()) << request.Error();
    EXPECT_EQ(partial, fs::path(target.string() + ".part"));
    EXPECT_EQ(ReadAll(target), pack);
    EXPECT_FALSE(fs::exists(partial));
    EXPECT_TRUE(request.Body().empty()) << "the body went to the file";
    EXPECT_EQ(request.BytesReceived(), pack.size());
    EXPECT_EQ(request.BytesTotal(), pack.size());
    EXPECT_FLOAT_EQ(request.Progress(), 1);
    EXPECT_EQ(LastRange(), "") << "nothing to resume";
}

TEST_F(WebRequestDownloadTest, ACutDownloadKeepsTheOldFileAndIsResumedWithARange) {
    WriteAll(target, "the older pack");
    auto cut = Download({.body = pack, .cutAfter = 70000});
    ASSERT_FALSE(cut.Succeeded());
    EXPECT_EQ(cut.Failure(), WebFailure::Interrupted) << cut.Error();
    EXPECT_EQ(ReadAll(target), "the older pack") << "no partial file under the final name";
    EXPECT_EQ(fs::file_size(partial), 70000u);
    EXPECT_EQ(cut.BytesReceived(), 70000u);
    EXPECT_EQ(cut.BytesTotal(), pack.size());
    // 70000 of 200000 bytes is 0.35.
    EXPECT_NEAR(cut.Progress(), 0.35f, 1e-6);

    server.Set("/levels.pack", {.body = pack, .ranges = true});
    // Started without the helper, because the byte count has to be read before the wait.
    auto resumed = WebRequest::Download(server.Url("/levels.pack"), target);
    EXPECT_EQ(resumed.BytesReceived(), 70000u) << "progress starts from what the partial file holds";
    ASSERT_TRUE(TestSupport::WaitForRequest(resumed));
    ASSERT_TRUE(resumed.Succeeded()) << resumed.Error();
    EXPECT_EQ(resumed.StatusCode(), 206);
    EXPECT_EQ(LastRange(), "bytes=70000-");
    EXPECT_EQ(ReadAll(target), pack);
    EXPECT_FALSE(fs::exists(partial));
    // The 206 carries only the last 130000 bytes, yet the total still counts the whole file.
    EXPECT_EQ(resumed.BytesTotal(), pack.size());
}

TEST_F(WebRequestDownloadTest, AServerThatAnswersAResumeWith200StartsTheFileOver) {
    // These bytes do not occur at the start of the pack, so appending the reply to them instead of
    // starting over would fail the comparison below.
    WriteAll(partial, std::string(5000, '#'));
    auto request = Download({.body = pack});
    ASSERT_TRUE(request.Succeeded()) << request.Error();
    EXPECT_EQ(LastRange(), "bytes=5000-");
    EXPECT_EQ(request.StatusCode(), 200);
    EXPECT_EQ(ReadAll(target), pack);
    EXPECT_FALSE(fs::exists(partial));
}

TEST_F(WebRequestDownloadTest, AResumeThatCannotContinueThePartialFileDropsIt) {
    struct Row {
        const char* what;
        CannedReply reply;
        WebFailure failure;
    };
    // Each request asks for bytes from 5000 on. The first reply claims to start at 0, the second
    // does not say where it starts, and the third has a body of exactly 5000 bytes, so no byte
    // 5000 exists.
    const Row rows[] = {
        {"a 206 from another byte",
         {206, pack, "Content-Range: bytes 0-199999/200000\r\n"},
         WebFailure::Transport},
        {"a 206 without its range", {206, pack}, WebFailure::Transport},
        {"nothing left to send", {.body = std::string(5000, 'x'), .ranges = true}, WebFailure::HttpStatus},
    };
    for (const auto& row : rows) {
        // Written anew for each row, as the previous row ends with the partial file gone.
        WriteAll(partial, std::string(5000, '#'));
        auto request = Download(row.reply);
        EXPECT_EQ(request.Failure(), row.failure) << row.what << ": " << request.Error();
        EXPECT_FALSE(fs::exists(target)) << row.what;
        EXPECT_FALSE(fs::exists(partial)) << row.what << ": the next attempt starts over";
    }
}

TEST_F(WebRequestDownloadTest, AnHttpErrorKeepsThePartialFileForALaterResume) {
    WriteAll(partial, pack.substr(0, 5000));
    auto request = Download({503, "busy"});
    EXPECT_EQ(request.Failure(), WebFailure::HttpStatus);
    EXPECT_EQ(request.StatusCode(), 503);
    EXPECT_EQ(request.Body(), "busy") << "an error body is readable, not saved";
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(ReadAll(partial), pack.substr(0, 5000));
}

TEST_F(WebRequestDownloadTest, ADownloadOverItsSizeLimitLeavesNoFileAtAll) {
    struct Row {
        const char* what;
        CannedReply reply;
        std::string partialBefore;
    };
    // The limit applies to the finished file. In the last row the 10000 bytes on disk are under
    // 50000, and the 190000 still to come take it over.
    const Row rows[] = {
        {"announced", {.body = pack}, ""},
        {"unannounced", {.body = pack, .unannounced = true}, ""},
        {"the resumed part makes it too large", {.body = pack, .ranges = true}, pack.substr(0, 10000)},
    };
    Engine::WebRequestOptions options;
    options.maxResponseBytes = 50000;
    for (const auto& row : rows) {
        // An empty string means no partial file at all, not one of zero length.
        if (!row.partialBefore.empty())
            WriteAll(partial, row.partialBefore);
        auto request = Download(row.reply, options);
        EXPECT_EQ(request.Failure(), WebFailure::TooLarge) << row.what << ": " << request.Error();
        EXPECT_EQ(request.Error(), "download larger than 50000 bytes") << row.what;
        EXPECT_FALSE(fs::exists(target)) << row.what;
        EXPECT_FALSE(fs::exists(partial)) << row.what;
    }
}

TEST_F(WebRequestDownloadTest, ADownloadThatNeverCompletesEndsAtItsTimeLimitWithoutAFile) {
    Engine::WebRequestOptions options;
    options.timeLimit = std::chrono::milliseconds(200);
    auto request = Download({.hang = true}, options);
    EXPECT_EQ(request.Failure(), WebFailure::TimeLimit) << request.Error();
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(WebRequestDownloadTest, ACancelledDownloadLeavesNoFile) {
    server.Set("/levels.pack", {.hang = true});
    // The helper would wait for the request to end, and this reply hangs, so the download is
    // started directly and aborted while still open.
    auto request = WebRequest::Download(server.Url("/levels.pack"), target);
    request.Abort();
    EXPECT_EQ(request.Failure(), WebFailure::Cancelled);
    EXPECT_FALSE(fs::exists(target));
}
