#include "src/core/BuildSettings.h"

#include "src/core/crypto/HashUtilitys.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <set>

namespace {
nlohmann::json Shipped() {
    auto settings =
        Tovaro::BuildSettings::LoadFile((TestSupport::RepoRoot() / "data" / "BuildSettings.json").string());
    EXPECT_TRUE(settings.Ok()) << settings.ErrorText();
    return settings->raw;
}
} // namespace

TEST(BuildSettings, ShippedFileIsValid) {
    auto settings = Tovaro::BuildSettings::Parse(Shipped(), "BuildSettings");
    ASSERT_TRUE(settings.Ok()) << settings.ErrorText();
    EXPECT_EQ(settings->crypyKey.size(), 132u);
    EXPECT_FALSE(settings->nrbfLibraryName.empty());
}

TEST(BuildSettings, BadOrMissingSettingsAreNamed) {
    struct Case {
        const char* setting;
        nlohmann::json value; // null removes the setting
        const char* error;
    };
    const Case cases[] = {
        {"crypyKey", nullptr, "the setting 'crypyKey' is missing"},
        {"crypyKey", "short", "'crypyKey' must be 132 ASCII letters and digits"},
        {"crypyKey", std::string(131, 'a') + "-", "'crypyKey' must be 132"},
        {"cryptNameKey", "D7FD98451F590A3", "'cryptNameKey' must be 16 hexadecimal digits"},
        {"cryptNameKey", "D7FD98451F590A3G", "'cryptNameKey' must be 16 hexadecimal digits"},
        {"cryptNameKey", "0101010101010101", "'cryptNameKey' is a weak DES key"},
        {"storeHost", "ftp://x", "'storeHost' must be an http:// or https:// address"},
        {"contactEmail", "nobody", "'contactEmail' must be an e-mail address"},
        {"storageBucket", 12, "'storageBucket' must be a non-empty text"},
        {"nrbfLibraryName", nullptr, "'nrbfLibraryName' is missing"},
    };
    for (const auto& c : cases) {
        auto json = Shipped();
        if (c.value.is_null())
            json.erase(c.setting);
        else
            json[c.setting] = c.value;
        auto result = Tovaro::BuildSettings::Parse(json, "BuildSettings.json");
        ASSERT_FALSE(result.Ok()) << c.setting;
        EXPECT_NE(result.ErrorText().find(c.error), std::string::npos) << result.ErrorText();
        EXPECT_EQ(result.ErrorText().rfind("BuildSettings.json: ", 0), 0u) << result.ErrorText();
    }
    auto missing = Tovaro::BuildSettings::LoadFile("/nonexistent/BuildSettings.json");
    ASSERT_FALSE(missing.Ok());
    EXPECT_NE(missing.ErrorText().find("is missing"), std::string::npos);
}

TEST(HashUtilitys, ThirtyTwoHexDigitsAndUniqueWithinOneSecond) {
    Tovaro::HashUtilitys::SetDateTimeSource([] { return std::string("22/12/2026 20:00:00"); });
    std::set<std::string> seen;
    auto form = [](const std::string& h) {
        return h.size() == 32 && h.find_first_not_of("0123456789abcdef") == std::string::npos;
    };
    for (int i = 0; i < 1000; ++i) {
        auto hash = Tovaro::HashUtilitys::GenerateHash();
        EXPECT_TRUE(form(hash)) << hash;
        seen.insert(hash);
    }
    EXPECT_EQ(seen.size(), 1000u);
    Tovaro::HashUtilitys::SetDateTimeSource(nullptr);
    EXPECT_EQ(Tovaro::HashUtilitys::GenerateHash().size(), 32u);
}
