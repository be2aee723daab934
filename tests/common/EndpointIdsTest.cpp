// The endpoint ids the game and the server share match the table the game ships, id for id and path for path.
#include "common/EndpointIds.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>

namespace {

// Parses without exceptions: a missing or broken file records a failure and yields an empty
// object, so the callers can still search and iterate the result.
nlohmann::json ShippedRows() {
    std::ifstream in(TestSupport::RepoRoot() / "data" / "URL Data.json");
    EXPECT_TRUE(in) << "data/URL Data.json is missing";
    auto table = nlohmann::json::parse(in, nullptr, false);
    EXPECT_TRUE(table.is_object() && table.contains("dictionaryURL")) << "data/URL Data.json is not a table";
    return table.is_object() ? table.value("dictionaryURL", nlohmann::json::object())
                             : nlohmann::json::object();
}

// The path of a template: what follows ${storeHost}, up to the query.
std::string PathOf(const std::string& tmpl) {
    // "${storeHost}/a/b?x=1" first loses the host, leaving "/a/b?x=1", and then the query, leaving
    // "/a/b". Without a '?' the find gives npos, which substr takes as "up to the end".
    const std::string host = "${storeHost}";
    std::string rest = tmpl.rfind(host, 0) == 0 ? tmpl.substr(host.size()) : tmpl;
    return rest.substr(0, rest.find('?'));
}

TEST(EndpointIdsTest, EveryConstantIsInTheTableWithItsPathInBothModes) {
    const auto rows = ShippedRows();
    for (const auto& endpoint : Common::EndpointIds::kAll) {
        // An ASSERT rather than an EXPECT, because indexing a const json object with a key it
        // lacks is undefined.
        ASSERT_TRUE(rows.contains(endpoint.id)) << endpoint.id << " is not in data/URL Data.json";
        for (const char* mode : {"production", "test"}) {
            // A missing mode reads as an empty template, which then fails the prefix check with
            // the id and the mode in its message.
            const auto tmpl = rows[endpoint.id].value(mode, std::string());
            EXPECT_EQ(tmpl.rfind("${storeHost}/", 0), 0u) << endpoint.id << " " << mode << ": " << tmpl;
            EXPECT_EQ(PathOf(tmpl), endpoint.path) << endpoint.id << " " << mode << ": " << tmpl;
        }
    }
}

// The opposite direction of the test above: together they hold the two sets of ids equal.
TEST(EndpointIdsTest, TheTableHasNoIdTheConstantsLack) {
    std::set<std::string> known;
    for (const auto& endpoint : Common::EndpointIds::kAll)
        known.insert(endpoint.id);
    const auto rows = ShippedRows();
    for (const auto& [id, row] : rows.items())
        EXPECT_TRUE(known.count(id)) << id << " is in data/URL Data.json but not in common/EndpointIds.h";
}

TEST(EndpointIdsTest, NoTwoConstantsShareAnIdOrAPath) {
    std::set<std::string> ids, paths;
    for (const auto& endpoint : Common::EndpointIds::kAll) {
        // insert gives false in second when the value was already in the set, so each repeat is
        // reported by name.
        EXPECT_TRUE(ids.insert(endpoint.id).second) << "id " << endpoint.id << " twice";
        EXPECT_TRUE(paths.insert(endpoint.path).second) << "path " << endpoint.path << " twice";
    }
}

} // namespace
