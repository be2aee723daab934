/*
 * Checks the mapping between JSON text and plain structs that describe themselves through a Fields
 * tuple. The test types come first, then a name table for the enumeration, and the tests pass text
 * through FromJsonText and ToJsonText. Results are checked with Ok before their value is used, and
 * failures are compared by their full error text.
 */
#include "engine/record/JsonRecord.h"

#include <gtest/gtest.h>

namespace {

// The numbers are part of the format, since JSON may give a status as 2 instead of "Rejected".
enum class Status { Pending = 0, Approved = 1, Rejected = 2 };

struct Entry {
    int points = 0;
    std::string type;
    Status status = Status::Pending;
    // The tuple order is the order in which members are written, so moving a line here changes the
    // output text.
    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("points", &Entry::points),
                               Engine::MakeField("type", &Entry::type),
                               Engine::MakeEnumByNameField("status", &Entry::status));
    }
};

// The defaults -1 and "unset" are unlikely in input, so a test can tell an untouched member from
// one that was read.
struct Reply {
    bool success = false;
    int points = -1;
    std::string message = "unset";
    std::vector<Entry> entries;
    static constexpr auto Fields() {
        return std::make_tuple(
            Engine::MakeField("success", &Reply::success), Engine::MakeField("points", &Reply::points),
            Engine::MakeField("message", &Reply::message), Engine::MakeField("entries", &Reply::entries));
    }
};

} // namespace

// The specialization must stand outside the unnamed namespace and before its first use. Its
// spelling is what gets written: "approved" is accepted on reading but comes back as "Approved".
template <> struct Engine::EnumNames<Status> {
    static constexpr std::array values{std::pair{Status::Pending, "Pending"},
                                       std::pair{Status::Approved, "Approved"},
                                       std::pair{Status::Rejected, "Rejected"}};
};

TEST(JsonRecord, MatchesMembersIgnoringCaseKeepsDefaultsAndIgnoresExtras) {
    auto reply = Engine::FromJsonText<Reply>(R"({"SUCCESS":true,"Points":45,"extra":1})");
    ASSERT_TRUE(reply.Ok()) << reply.ErrorText();
    EXPECT_TRUE(reply->success);
    EXPECT_EQ(reply->points, 45);
    EXPECT_EQ(reply->message, "unset");
}

TEST(JsonRecord, EnumerationsByNameOrNumberAndNestedLists) {
    auto reply = Engine::FromJsonText<Reply>(
        R"({"entries":[{"points":3,"type":"level_1","status":"approved"},{"points":-5,"status":2}]})");
    ASSERT_TRUE(reply.Ok()) << reply.ErrorText();
    ASSERT_EQ(reply->entries.size(), 2u);
    EXPECT_EQ(reply->entries[0].status, Status::Approved);
    EXPECT_EQ(reply->entries[1].status, Status::Rejected);
    EXPECT_EQ(Engine::ToJsonText(reply->entries[0]), R"({"points":3,"type":"level_1","status":"Approved"})");
}

TEST(JsonRecord, BadInputFailsWithThePath) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The path includes list positions, as in entries[0].status. 99999999999 is a whole number but
    // exceeds the int maximum of 2147483647, so it gets a different message from 4.5.
    const Case cases[] = {
        {"null", "the JSON is null"},
        {"<html>", "not valid JSON"},
        {R"({"points":"many"})", "points: 'many' is not a valid integer"},
        {R"({"points":99999999999})", "points: number out of range"},
        {R"({"points":4.5})", "points: not a whole number in range"},
        {R"({"entries":[{"status":"Lost"}]})", "entries[0].status: unknown value 'Lost'"},
        {R"({"success":{}})", "success: expected true or false, got object"},
    };
    for (const auto& c : cases) {
        auto reply = Engine::FromJsonText<Reply>(c.json);
        EXPECT_FALSE(reply.Ok()) << c.json;
        EXPECT_EQ(reply.ErrorText(), c.error) << c.json;
    }
}

TEST(JsonRecord, RoundTripKeepsDeclarationOrder) {
    Reply reply;
    reply.success = true;
    reply.points = 3;
    reply.message = "ok";
    // An empty list is written as [] and not left out.
    EXPECT_EQ(Engine::ToJsonText(reply), R"({"success":true,"points":3,"message":"ok","entries":[]})");
    auto back = Engine::FromJsonText<Reply>(Engine::ToJsonText(reply));
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back->message, "ok");
}
