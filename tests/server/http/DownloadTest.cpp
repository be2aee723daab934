// Binary replies for resumable downloads: ETag, one byte range, a range beyond the end, a changed file.
#include "server/http/Download.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Server;

namespace {

// Each character shows its own offset, digits for 0 to 9 and letters from 10 on, so a wrong slice
// is easy to read: f is byte 15 and j is byte 19.
const std::string kBytes = "0123456789abcdefghij"; // 20 bytes

Request WithRange(std::string range) {
    Request request = Request::Get("/pack");
    request.headers.Add("Range", std::move(range));
    return request;
}

struct RangeCase {
    const char* range;
    int status;
    // Null for a refused range, whose reply carries JSON instead of the file's bytes.
    const char* body;
    const char* contentRange; // "" when none
};

TEST(DownloadTest, OneRangeIsServedAndOneBeyondTheEndIsRefused) {
    const RangeCase cases[] = {
        {"bytes=0-4", 206, "01234", "bytes 0-4/20"},
        {"bytes=15-", 206, "fghij", "bytes 15-19/20"},
        {"bytes=18-100", 206, "ij", "bytes 18-19/20"},
        {"bytes=-3", 206, "hij", "bytes 17-19/20"},
        {"bytes=-50", 206, "0123456789abcdefghij", "bytes 0-19/20"},
        {"bytes=19-19", 206, "j", "bytes 19-19/20"},
        {"bytes=20-", 416, nullptr, "bytes */20"},
        {"bytes=99-120", 416, nullptr, "bytes */20"},
        {"bytes=-0", 416, nullptr, "bytes */20"},
        // Not served in parts, so the whole body, as HTTP allows.
        {"bytes=5-2", 200, "0123456789abcdefghij", ""},
        {"bytes=0-1,5-6", 200, "0123456789abcdefghij", ""},
        {"items=0-1", 200, "0123456789abcdefghij", ""},
        {"bytes=a-b", 200, "0123456789abcdefghij", ""},
    };
    for (const auto& c : cases) {
        Reply reply = Download::Serve(WithRange(c.range), "application/octet-stream", kBytes);
        EXPECT_EQ(reply.status, c.status) << c.range;
        if (c.body) {
            EXPECT_EQ(reply.body, c.body) << c.range;
            EXPECT_EQ(reply.contentType, "application/octet-stream") << c.range;
        } else {
            EXPECT_EQ(reply.JsonBody()["success"], false) << c.range;
        }
        // A missing header reads as "", which is how the whole-body rows check that no
        // Content-Range is sent.
        EXPECT_EQ(reply.headers.Get("Content-Range").value_or(""), c.contentRange) << c.range;
        EXPECT_EQ(reply.headers.Get("ETag"), Download::ETagOf(kBytes)) << c.range;
    }
}

TEST(DownloadTest, TheETagFollowsTheContentAndARangeAgainstAnotherIsTheWholeFile) {
    // The copy is another object with the same bytes, so the tag must come from the content alone.
    EXPECT_EQ(Download::ETagOf(kBytes), Download::ETagOf(std::string(kBytes)));
    EXPECT_NE(Download::ETagOf(kBytes), Download::ETagOf(kBytes + "k"));
    // The same bytes in another order need another tag, which a plain sum of the bytes would not
    // give.
    EXPECT_NE(Download::ETagOf("ab"), Download::ETagOf("ba"));
    Request resume = WithRange("bytes=10-");
    // The client's first part came from other content. Sending bytes 10 to 19 would join two
    // different files, so the range is ignored and the whole file goes out with 200.
    resume.headers.Add("If-Range", Download::ETagOf("the old file"));
    Reply changed = Download::Serve(resume, "application/octet-stream", kBytes);
    EXPECT_EQ(changed.status, 200);
    EXPECT_EQ(changed.body, kBytes);
    Request same = WithRange("bytes=10-");
    same.headers.Add("If-Range", Download::ETagOf(kBytes));
    EXPECT_EQ(Download::Serve(same, "application/octet-stream", kBytes).body, "abcdefghij");
}

TEST(DownloadTest, ACopyTheClientHoldsIsNotSentAgain) {
    Request request = Request::Get("/pack");
    // The header may list several tags, and a match on the second is enough for a 304 with no
    // body.
    request.headers.Add("If-None-Match", "\"other\", " + Download::ETagOf(kBytes));
    Reply reply = Download::Serve(request, "application/zip", kBytes);
    EXPECT_EQ(reply.status, 304);
    EXPECT_EQ(reply.body, "");
    Reply whole = Download::Serve(Request::Get("/pack"), "application/zip", kBytes);
    EXPECT_EQ(whole.status, 200);
    // Sent even when no range was asked for, so a client learns that it can resume later.
    EXPECT_EQ(whole.headers.Get("Accept-Ranges"), "bytes");
}

} // namespace
