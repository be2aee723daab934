/*
 * Checks that the build settings are read, expanded and validated, and that generated hashes do
 * not repeat. Most settings tests take the shipped JSON from Shipped, change a copy and hand it to
 * Parse, which either fills in the typed fields or returns an error text that names the setting.
 * The environment variable TOVARO_STORE_HOST takes precedence over the file's storeHost, so tests
 * that depend on it hold a StoreHostOverride for their whole length. The hash test swaps the
 * static date source and must put it back.
 */
#include "src/core/BuildSettings.h"
#include "common/ServicePaths.h"

#include "src/core/crypto/HashUtilitys.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>

namespace {
// Sets TOVARO_STORE_HOST (or clears it, for nullptr) for one scope, then puts back what was there.
class StoreHostOverride {
public:
    // Copies the old value before changing anything, because the pointer from getenv may no longer
    // be valid after setenv or unsetenv.
    explicit StoreHostOverride(const char* value) {
        if (const char* old = std::getenv("TOVARO_STORE_HOST"))
            previous = old;
        if (value)
            setenv("TOVARO_STORE_HOST", value, 1);
        else
            unsetenv("TOVARO_STORE_HOST");
    }
    // Puts the variable back even when an ASSERT leaves the test early, since the destructor runs
    // on that return as well.
    ~StoreHostOverride() {
        if (previous)
            setenv("TOVARO_STORE_HOST", previous->c_str(), 1);
        else
            unsetenv("TOVARO_STORE_HOST");
    }

private:
    // Empty when the variable was not set at all, which is restored by unsetting it; a variable
    // set to an empty text is kept apart from that.
    std::optional<std::string> previous;
};

// The shipped settings as raw JSON, with placeholders such as ${storeHost} still unexpanded, ready
// to be changed and parsed again. Returned by value, so each test alters its own copy.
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

TEST(BuildSettings, ShippedHostsAreTheLocalServerWhenNothingOverridesThem) {
    // Clears the variable for this test, so that a value set on the developer's machine cannot
    // replace the shipped host.
    StoreHostOverride none(nullptr);
    auto settings = Tovaro::BuildSettings::Parse(Shipped(), "BuildSettings");
    ASSERT_TRUE(settings.Ok()) << settings.ErrorText();
    EXPECT_EQ(settings->storeHost, "http://127.0.0.1:8765");
    EXPECT_EQ(settings->siteHost, "http://127.0.0.1:8765/site");
    EXPECT_EQ(settings->postalCodeLookupHost, "http://127.0.0.1:8765/viacep");
    EXPECT_EQ(settings->getCountryUrl,
              std::string("http://127.0.0.1:8765") + Common::ServicePaths::kGeoLookup);
    EXPECT_EQ(settings->appUpdateServiceUrl,
              std::string("http://127.0.0.1:8765") + Common::ServicePaths::kAppUpdates);
    // Expansion fills only the typed fields; raw must keep the text as written, or JSON taken from
    // it would have lost its link to storeHost.
    EXPECT_EQ(settings->raw["siteHost"], "${storeHost}/site") << "the settings as read keep the placeholder";
}

TEST(BuildSettings, TheStoreHostOverrideMovesEveryHostWrittenOnIt) {
    StoreHostOverride local("http://127.0.0.1:9911");
    auto json = Shipped();
    // An address without the placeholder, to show that the override reaches only hosts built on
    // ${storeHost}.
    json["whatsAppShareHost"] = "https://wa.me";
    auto settings = Tovaro::BuildSettings::Parse(json, "BuildSettings");
    ASSERT_TRUE(settings.Ok()) << settings.ErrorText();
    EXPECT_EQ(settings->storeHost, "http://127.0.0.1:9911");
    EXPECT_EQ(settings->siteHost, "http://127.0.0.1:9911/site");
    EXPECT_EQ(settings->postalCodeLookupHost, "http://127.0.0.1:9911/viacep");
    EXPECT_EQ(settings->getCountryUrl, "http://127.0.0.1:9911/geo/json.gp");
    EXPECT_EQ(settings->appUpdateServiceUrl, "http://127.0.0.1:9911/play/app-updates");
    EXPECT_EQ(settings->whatsAppShareHost, "https://wa.me") << "a host of its own stays";

    json["siteHost"] = "https://tovaro.example";
    // The placeholder stands here twice and both are replaced, so the full address appears at the
    // front and again after /cep/.
    json["postalCodeLookupHost"] = "${storeHost}/cep/${storeHost}";
    settings = Tovaro::BuildSettings::Parse(json, "BuildSettings");
    ASSERT_TRUE(settings.Ok()) << settings.ErrorText();
    EXPECT_EQ(settings->siteHost, "https://tovaro.example");
    EXPECT_EQ(settings->postalCodeLookupHost, "http://127.0.0.1:9911/cep/http://127.0.0.1:9911");
}

TEST(BuildSettings, AStoreHostOverrideThatIsNoAddressStopsStartUp) {
    // Read before the bad override is in place, so that the address without a scheme meets only
    // the Parse under test.
    const auto json = Shipped();
    StoreHostOverride bad("127.0.0.1:9911");
    auto settings = Tovaro::BuildSettings::Parse(json, "BuildSettings.json");
    ASSERT_FALSE(settings.Ok());
    // The text names the variable as well as the setting, so the reader does not look for the
    // mistake in the file.
    EXPECT_EQ(settings.ErrorText(), "BuildSettings.json: TOVARO_STORE_HOST, which replaces the setting "
                                    "'storeHost', must be an http:// or https:// address");
}

TEST(BuildSettings, BadOrMissingSettingsAreNamed) {
    // With the variable set, the bad storeHost in the table would be replaced before it could be
    // reported.
    StoreHostOverride none(nullptr);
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
        {"siteHost", "${siteHost}/x",
         "'siteHost' names '${siteHost}', but only ${storeHost} may be written in it"},
        {"siteHost", "${storeHost}/${x",
         "'siteHost' names '${x', but only ${storeHost} may be written in it"},
        {"postalCodeLookupHost", "${STOREHOST}/viacep",
         "'postalCodeLookupHost' names '${STOREHOST}', but only ${storeHost} may be written in it"},
        {"postalCodeLookupHost", "viacep/${storeHost}",
         "'postalCodeLookupHost' must be an http:// or https:// address"},
        {"contactEmail", "nobody", "'contactEmail' must be an e-mail address"},
        {"storageBucket", 12, "'storageBucket' must be a non-empty text"},
        {"nrbfLibraryName", nullptr, "'nrbfLibraryName' is missing"},
    };
    for (const auto& c : cases) {
        // A new copy for each case, so that the faults do not add up and the error can only come
        // from this one.
        auto json = Shipped();
        if (c.value.is_null())
            json.erase(c.setting);
        else
            json[c.setting] = c.value;
        auto result = Tovaro::BuildSettings::Parse(json, "BuildSettings.json");
        ASSERT_FALSE(result.Ok()) << c.setting;
        // The expected text may be any part of the message, but rfind from position 0 demands that
        // the message begins with the name given to Parse.
        EXPECT_NE(result.ErrorText().find(c.error), std::string::npos) << result.ErrorText();
        EXPECT_EQ(result.ErrorText().rfind("BuildSettings.json: ", 0), 0u) << result.ErrorText();
    }
    // A file that cannot be found comes back as an error result, like a bad setting, and not as an
    // exception.
    auto missing = Tovaro::BuildSettings::LoadFile("/nonexistent/BuildSettings.json");
    ASSERT_FALSE(missing.Ok());
    EXPECT_NE(missing.ErrorText().find("is missing"), std::string::npos);
}

TEST(HashUtilitys, ThirtyTwoHexDigitsAndUniqueWithinOneSecond) {
    // Every call sees the same date and time, so the 1000 different hashes must owe their
    // difference to something other than the clock.
    Tovaro::HashUtilitys::SetDateTimeSource([] { return std::string("22/12/2026 20:00:00"); });
    std::set<std::string> seen;
    // True for exactly 32 characters, all lower-case hexadecimal digits; a capital letter fails.
    auto form = [](const std::string& h) {
        return h.size() == 32 && h.find_first_not_of("0123456789abcdef") == std::string::npos;
    };
    for (int i = 0; i < 1000; ++i) {
        auto hash = Tovaro::HashUtilitys::GenerateHash();
        EXPECT_TRUE(form(hash)) << hash;
        seen.insert(hash);
    }
    EXPECT_EQ(seen.size(), 1000u);
    // Takes the fixed source away again, as it is static and would reach later tests. The last
    // check shows that hashes are still made without it.
    Tovaro::HashUtilitys::SetDateTimeSource(nullptr);
    EXPECT_EQ(Tovaro::HashUtilitys::GenerateHash().size(), 32u);
}
