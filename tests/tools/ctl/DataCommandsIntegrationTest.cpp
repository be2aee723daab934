// The operator tool's crypt, prefs and record commands, run as the built binary the way scripts run it.
#include "engine/record/NrbfRecord.h"
#include "src/core/crypto/Base64.h"
#include "src/record/DataEvents.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Arguments go to exec as they are: no shell, so texts with spaces, quotes or accents arrive unchanged.
TestSupport::RunResult Ctl(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    return TestSupport::RunCtl(args, {.setEnv = env});
}

// Cuts the newline the tool prints after its result, so the result can be passed on as an
// argument. Text without a newline comes back whole.
std::string Line(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// Gives each test a temporary directory, and prepares two NAME=value settings for the child's
// environment: one points at the repository's data, the other at that directory. Tests that touch
// prefs pass both, so their entries stay out of a real user's store.
class CtlDataCommands : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(TestSupport::CtlProgram()))
            GTEST_SKIP() << "tovaro-ctl is not built at " << TestSupport::CtlProgram();
        dir = TestSupport::FreshTempDir("ctl-data");
        data = "TOVARO_DATA=" + (TestSupport::RepoRoot() / "data").string();
        home = "TOVARO_DATA_HOME=" + dir.string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    std::string data;
    std::string home;
};

} // namespace

// The name cipher gives the same output for the same input, so the result can be compared with a
// fixed text, and decrypting that text must give the name back.
TEST_F(CtlDataCommands, NameCipherMatchesFixturesAndInverts) {
    auto name = Ctl({"crypt", "name", "ZarlePoints_IntEncrypty"}, {data});
    ASSERT_EQ(name.code, 0) << name.err;
    EXPECT_EQ(name.out, "E/BzCG8VWflHhPgdC+hQTcWk9ABR4e/6\n");
    auto back = Ctl({"crypt", "name-decrypt", "E/BzCG8VWflHhPgdC+hQTcWk9ABR4e/6", "--json"}, {data});
    ASSERT_EQ(back.code, 0) << back.err;
    EXPECT_EQ(nlohmann::json::parse(back.out)["output"], "ZarlePoints_IntEncrypty");

    // Texts that look like options are still texts.
    for (const char* text : {"-abc", "-5", "--x"}) {
        auto dashed = Ctl({"crypt", "name", text}, {data});
        ASSERT_EQ(dashed.code, 0) << text << ": " << dashed.err;
        auto inverse = Ctl({"crypt", "name-decrypt", Line(dashed.out)}, {data});
        EXPECT_EQ(inverse.out, std::string(text) + "\n");
    }

    struct Case {
        const char* input;
        const char* error;
    };
    // The two inputs fail at different steps. Three characters are not a whole Base64 group, while
    // the four of the second decode to three bytes, a length the cipher then refuses.
    for (const Case& c :
         {Case{"abc", "not valid Base64"}, Case{"QUJD", "Length of the data to decrypt is invalid"}}) {
        auto bad = Ctl({"crypt", "name-decrypt", c.input}, {data});
        EXPECT_EQ(bad.code, 1) << c.input;
        EXPECT_NE(bad.err.find(c.error), std::string::npos) << bad.err;
    }
}

// Checks by round trip, with no fixed encrypted text to compare against. The plain text mixes a
// two-byte UTF-8 letter, quotes, a comma and spaces, which must all come back byte for byte.
TEST_F(CtlDataCommands, ValueCipherRoundTripsAndRejectsDamage) {
    const std::string plain = "Ol\xC3\xA1, \"mundo\" 150";
    auto sealed = Ctl({"crypt", "value-encrypt", plain}, {data});
    ASSERT_EQ(sealed.code, 0) << sealed.err;
    auto opened = Ctl({"crypt", "value-decrypt", Line(sealed.out)}, {data});
    ASSERT_EQ(opened.code, 0) << opened.err;
    EXPECT_EQ(opened.out, plain + "\n");
    // Dropping four characters removes one whole Base64 group, or three bytes, so the rest still
    // has the right shape and the damage is left for decryption to notice.
    auto damaged = Ctl({"crypt", "value-decrypt", Line(sealed.out).substr(4)}, {data});
    EXPECT_EQ(damaged.code, 1);
    EXPECT_FALSE(damaged.err.empty());
}

TEST_F(CtlDataCommands, MissingLegacyProviderIsAClearError) {
    // OPENSSL_MODULES tells OpenSSL where to look for provider modules. Pointing it at the empty
    // test directory makes the legacy provider impossible to load from there.
    auto run = Ctl({"crypt", "name", "x"}, {data, "OPENSSL_MODULES=" + dir.string()});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("legacy provider"), std::string::npos) << run.err;
}

// Stores one encrypted and one plain entry in separate runs, then reads them in further runs, so
// the values must have reached the store on disk.
TEST_F(CtlDataCommands, PrefsSetGetAndDumpHideObfuscatedEntries) {
    ASSERT_EQ(Ctl({"prefs", "set", "ZarlePoints_IntEncrypty", "150", "--encrypted"}, {data, home}).code, 0);
    ASSERT_EQ(Ctl({"prefs", "set", "LastLevelPlayed", "12", "--int"}, {data, home}).code, 0);
    auto hidden = Ctl({"prefs", "dump", "--json"}, {data, home});
    ASSERT_EQ(hidden.code, 0) << hidden.err;
    EXPECT_EQ(hidden.out.find("ZarlePoints_IntEncrypty"), std::string::npos);
    // The quotes are part of the search, so the digits 150 inside some longer number would not
    // count as a leak.
    EXPECT_EQ(hidden.out.find("\"150\""), std::string::npos);
    auto shown = Ctl({"prefs", "dump", "--reveal", "--json"}, {data, home});
    ASSERT_EQ(shown.code, 0) << shown.err;
    // Looks the entry up by key because the order of the dump is not part of what is tested.
    bool found = false;
    const auto dump = nlohmann::json::parse(shown.out);
    for (const auto& row : dump["entries"])
        if (row["key"] == "ZarlePoints_IntEncrypty") {
            found = true;
            EXPECT_EQ(row["value"], "150");
        }
    EXPECT_TRUE(found) << shown.out;
    auto get = Ctl({"prefs", "get", "ZarlePoints_IntEncrypty", "--encrypted"}, {data, home});
    EXPECT_EQ(get.out, "150\n");
    auto missing = Ctl({"prefs", "get", "Nope"}, {data, home});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("no entry Nope"), std::string::npos);
}

// These forms are saved without --encrypted, so it is the dump that must hide them. The key and
// type stay visible and only the value is replaced by a note.
TEST_F(CtlDataCommands, PrefsDumpMasksTheSavedRedemptionFormsUnlessRevealed) {
    const std::string pix =
        R"({"onesignal_id":"d","fullname":"Ana Souza","email":"ana@example.com","key":"52998224725"})";
    ASSERT_EQ(Ctl({"prefs", "set", "DataPix", pix}, {data, home}).code, 0);
    ASSERT_EQ(
        Ctl({"prefs", "set", "DataPaypalNational", R"({"email_paypal":"pay@example.com"})"}, {data, home})
            .code,
        0);
    auto hidden = Ctl({"prefs", "dump"}, {data, home});
    ASSERT_EQ(hidden.code, 0) << hidden.err;
    for (const char* clear : {"Ana Souza", "ana@example.com", "52998224725", "pay@example.com"})
        EXPECT_EQ(hidden.out.find(clear), std::string::npos) << clear << " in " << hidden.out;
    EXPECT_NE(hidden.out.find("DataPix (string) = (personal data: --reveal shows it)"), std::string::npos)
        << hidden.out;
    auto shown = Ctl({"prefs", "dump", "--reveal"}, {data, home});
    EXPECT_NE(shown.out.find("ana@example.com"), std::string::npos) << shown.out;
}

// Goes from JSON to a binary record and back, decoding the file directly in between so that a
// matching mistake in the write and dump commands would not pass unnoticed.
TEST_F(CtlDataCommands, RecordWriteAndDumpRoundTrip) {
    const auto json = dir / "in.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the command reads it.
    std::ofstream(json)
        << R"({"eventos":[{"startPoint":{"x":1.1,"y":-2},"endPoint":{"x":3,"y":4.25},"state":"Playing",)"
        << R"("createdEvent":"22/12/2026 20:00:00","start_time":0.1,"end_time":1.7,"deltaTime":1.7}]})";
    const auto dat = dir / "out.dat";
    auto write = Ctl({"record", "write", json.string(), dat.string()}, {data});
    ASSERT_EQ(write.code, 0) << write.err;
    std::ifstream in(dat, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto decoded = Engine::NrbfDecode<DataEvents>(bytes);
    ASSERT_TRUE(decoded.Ok()) << decoded.ErrorText();
    EXPECT_EQ(decoded->eventos.at(0).startPoint.x, 1.1f);
    auto dump = Ctl({"record", "dump", dat.string()}, {data});
    ASSERT_EQ(dump.code, 0) << dump.err;
    auto parsed = nlohmann::json::parse(dump.out);
    // Compares the printed text: the field is a float, and 1.1f widened to double would print as
    // 1.10000002 and more digits instead of 1.1.
    EXPECT_EQ(parsed["eventos"][0]["startPoint"]["x"].dump(), "1.1");
    EXPECT_EQ(parsed["eventos"][0]["state"], "Playing");

    // Keeps the first 60 bytes, so the record begins properly and then ends too early; the command
    // must say so and exit with 1.
    std::ofstream(dir / "cut.dat", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 60);
    auto cut = Ctl({"record", "dump", (dir / "cut.dat").string()}, {data});
    EXPECT_EQ(cut.code, 1);
    EXPECT_NE(cut.err.find("truncated"), std::string::npos) << cut.err;
}
