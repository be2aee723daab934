// The recording switch and the record upload against the real tovaro-server on loopback (and a canned server
// for the replies the real one never gives), read back with the operator tool.
#include "engine/app/TestApplication.h"
#include "engine/log/Log.h"
#include "engine/os/AtomicFile.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "sdk/storage/FirebaseStorage.h"
#include "src/core/ApplicationPaths.h"
#include "src/core/BinaryManager.h"
#include "src/net/URLData.h"
#include "src/record/Record.h"
#include "src/record/VerifyRecord.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LocalDataFixture.h"
#include "tests/support/NetTestLoop.h"
#include "tests/support/ServerProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace {

// Checks that the server's switch turns the recorder's object on or off, and that a device
// switched on uploads the record file left by the last run. Tests save known touches as
// "ClickActivity" before Compose builds the recorder and its VerifyRecord; stepping the app then
// carries out the switch request and, when the answer is true and a file exists, the upload.
// RealServerTest adds a real server and the operator tool, while tests on the base fixture use
// canned replies. The recorder instance, URL table, storage host and data path are shared by the
// whole process, so TearDown clears them.
DataEvents TwoTouches() {
    DataEvents events;
    events.eventos.push_back(
        ClickEvent{{1.5f, -2}, {1.5f, -2}, "Playing", "12/22/2026 20:00:00", 1, 1.25f, 1.25f});
    events.eventos.push_back(ClickEvent{{0, 0}, {3, 4}, "main", "12/22/2026 20:00:02", 3, 3.5f, 3.5f});
    return events;
}

class VerifyRecordIntegrationTest : public LocalDataFixture {
protected:
    Engine::TestApplication app;
    Engine::LogCapture log;
    std::filesystem::path dir;
    // Tests destroy these objects and call Compose again for a second start, which points the
    // three references at the new ones.
    Engine::Ref<Engine::SceneObject> recorderObject;
    Engine::Ref<Record> recorder;
    Engine::Ref<VerifyRecord> verify;

    void SetUp() override {
        LocalDataFixture::SetUp();
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        device->identifier = "dev-" + test;
        dir = std::filesystem::temp_directory_path() / ("verify-record-" + test);
        // A record file left by an interrupted run would otherwise be loaded and uploaded as if
        // this test had saved it.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Tovaro::ApplicationPaths::SetPersistentDataPath(dir);
    }
    void TearDown() override {
        Record::instance = nullptr;
        LocalizeURL::URLData::SetInstance(nullptr);
        Firebase::Storage::FirebaseStorage::DefaultInstance().SetServiceHost({});
        Tovaro::ApplicationPaths::SetPersistentDataPath({});
        std::filesystem::remove_all(dir);
        LocalDataFixture::TearDown();
    }

    void UseServer(const std::string& base) {
        auto json = Engine::Resources::LoadJson("URL Data");
        ASSERT_TRUE(json) << json.ErrorText();
        auto table =
            LocalizeURL::URLData::FromJson(*json, {{"storeHost", base}, {"siteHost", base + "/site"}});
        ASSERT_TRUE(table) << table.ErrorText();
        LocalizeURL::URLData::SetInstance(std::make_shared<LocalizeURL::URLData>(*table));
        // The storage client has its own host setting, apart from the URL table. Both get the same
        // base, so one server receives the switch request and the upload.
        Firebase::Storage::FirebaseStorage::DefaultInstance().SetServiceHost(base);
    }

    // The game scene's parts: the recorder's object inactive, the switch that may turn it on.
    void Compose(bool recorderActive = false) {
        Engine::SceneObject* object = Engine::CreateObject("Record");
        // Set before the component is added, so the recorder is not placed on an active object
        // unless the test asks for it.
        object->SetActive(recorderActive);
        recorder = object->AddComponent<Record>();
        recorderObject = object;
        auto* v = Engine::CreateObject("VerifyRecord")->AddComponent<VerifyRecord>();
        // The two are linked both ways: the switch holds the object it turns on or off, and the
        // recorder holds the switch.
        v->Record = object;
        recorder->verify = v;
        verify = v;
    }

    // Also stops at a failed upload, so that a failure does not have to run into the time limit. A
    // true result therefore does not prove that the line was logged.
    bool WaitFor(const std::string& line) {
        return TestSupport::StepUntil(
            app, [&] { return log.Has(line) || log.HasFragment("Record upload failed"); });
    }

    // BinaryManager saves the name "ClickActivity" as this file in the test's data directory.
    std::filesystem::path File() const { return dir / "ClickActivity.dat"; }
};

class RealServerTest : public VerifyRecordIntegrationTest {
protected:
    std::unique_ptr<TestSupport::ServerProcess> server;

    void SetUp() override {
        // The base goes first: it sets the device identifier and the data directory that the rest
        // relies on.
        VerifyRecordIntegrationTest::SetUp();
        server = std::make_unique<TestSupport::ServerProcess>();
        ASSERT_TRUE(server->Started()) << server->Output();
        UseServer(server->Base());
    }

    // Returns the whole result, since several tests check the exit code; Shown adds --json when it
    // needs the content.
    TestSupport::RunResult Ctl(std::vector<std::string> args) {
        args.insert(args.end(), {"--db", server->Database().string()});
        return TestSupport::RunCtl(args);
    }
    // Called before Compose, so that the switch request already finds the device enabled.
    void SwitchOn() { ASSERT_EQ(Ctl({"server", "records", "enable", device->identifier}).code, 0); }
    nlohmann::json Shown() {
        auto result = Ctl({"server", "records", "show", device->identifier, "--json"});
        EXPECT_EQ(result.code, 0) << result.err;
        auto json = nlohmann::json::parse(result.out, nullptr, false);
        // In an empty object the missing keys read as null, so the checks on size and values fail
        // without an exception.
        return json.is_discarded() ? nlohmann::json::object() : json;
    }
};

} // namespace

TEST_F(RealServerTest, SwitchedOnDeviceStartsTheRecorderAndUploadsTheFileAsTheLastRunLeftIt) {
    ASSERT_TRUE(Tovaro::BinaryManager::Save(TwoTouches(), "ClickActivity").Ok());
    // Read before the recorder exists, so the comparison at the end is with the bytes the last run
    // left.
    auto fileBytes = Engine::AtomicFile::Read(File(), 1 << 20);
    SwitchOn();
    Compose();
    ASSERT_TRUE(WaitFor("Show no terrero"));
    EXPECT_TRUE(log.Has("True"));
    EXPECT_TRUE(recorderObject->activeSelf());
    EXPECT_EQ(recorder->events, TwoTouches());

    auto shown = Shown();
    // The slash after ".dat" is part of the object's name.
    EXPECT_EQ(shown["record"]["name"], "User/ClickActivity/" + device->identifier + ".dat/");
    ASSERT_EQ(shown["events"]["eventos"].size(), 2u);
    EXPECT_EQ(shown["events"]["eventos"][1]["endPoint"], nlohmann::json::parse(R"({"x":3.0,"y":4.0})"));
    EXPECT_EQ(shown["events"]["eventos"][0]["state"], "Playing");
    // The object holds the file's bytes unchanged.
    auto out = dir / "fetched.dat";
    ASSERT_EQ(Ctl({"server", "records", "get", device->identifier, "--out", out.string()}).code, 0);
    EXPECT_EQ(Engine::AtomicFile::Read(out, 1 << 20).Value(), fileBytes.Value());
}

TEST_F(RealServerTest, SwitchedOffDeviceNeverStartsTheRecorder) {
    ASSERT_TRUE(Tovaro::BinaryManager::Save(TwoTouches(), "ClickActivity").Ok());
    Compose();
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return log.Has("False"); }));
    // Leaves time for a late start or upload before checking that neither happened.
    TestSupport::StepFor(app, 0.2);
    EXPECT_FALSE(recorderObject->activeSelf());
    // The tool exits with 1 when the server holds no record for the device.
    EXPECT_EQ(Ctl({"server", "records", "show", device->identifier}).code, 1);
}

TEST_F(RealServerTest, StatusFalseTurnsOffARecorderThatWasOn) {
    // The recorder begins active and the device was never enabled, so the server answers false and
    // the object has to be turned off.
    Compose(true);
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return log.Has("False"); }));
    EXPECT_FALSE(recorderObject->activeSelf());
}

TEST_F(RealServerTest, NoFileMeansNothingIsUploaded) {
    SwitchOn();
    Compose();
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return log.Has("True"); }));
    // The switch is on but no file was saved; these steps give an unwanted upload time to show
    // itself.
    TestSupport::StepFor(app, 0.3);
    EXPECT_FALSE(log.Has("Show no terrero"));
    EXPECT_EQ(Ctl({"server", "records", "show", device->identifier}).code, 1);
}

TEST_F(RealServerTest, OversizedRecordIsRefusedWith413AndTheFileIsKept) {
    DataEvents big;
    // 90 touches with 100,000 characters each make at least 9,000,000 bytes, above the 8,388,608
    // checked below.
    for (int i = 0; i < 90; ++i)
        big.eventos.push_back(ClickEvent{{0, 0}, {1, 1}, "Playing", std::string(100000, 'x'), 0, 1, 1});
    ASSERT_TRUE(Tovaro::BinaryManager::Save(big, "ClickActivity").Ok());
    const auto before = std::filesystem::file_size(File());
    ASSERT_GT(before, 8u << 20);
    SwitchOn();
    Compose();
    // This wait ends through the failure line, not the line it names; the next two checks confirm
    // that.
    ASSERT_TRUE(WaitFor("Show no terrero"));
    EXPECT_TRUE(log.HasFragment("Record upload failed"));
    EXPECT_TRUE(log.HasFragment("413"));
    EXPECT_EQ(std::filesystem::file_size(File()), before);
    EXPECT_EQ(Ctl({"server", "records", "show", device->identifier}).code, 1);
}

TEST_F(RealServerTest, SecondUploadReplacesTheObject) {
    ASSERT_TRUE(Tovaro::BinaryManager::Save(TwoTouches(), "ClickActivity").Ok());
    SwitchOn();
    Compose();
    ASSERT_TRUE(WaitFor("Show no terrero"));
    // The next start of the app, with one touch more in the file.
    Engine::Destroy(recorderObject.Get());
    Engine::Destroy(verify->sceneObject());
    // Lets the destruction of both objects take effect before their successors are made.
    app.Step(0.01f);
    Record::instance = nullptr;
    DataEvents three = TwoTouches();
    three.eventos.push_back(ClickEvent{{5, 5}, {5, 5}, "Map", "12/22/2026 21:00:00", 9, 9.5f, 9.5f});
    ASSERT_TRUE(Tovaro::BinaryManager::Save(three, "ClickActivity").Ok());
    // The first run's line would otherwise end the next WaitFor at once, before the second upload.
    log.Clear();
    Compose();
    ASSERT_TRUE(WaitFor("Show no terrero"));
    auto shown = Shown();
    EXPECT_EQ(shown["events"]["eventos"].size(), 3u);
    // Two uploads but three touches, not five: the second file took the place of the first and was
    // not added to it.
    EXPECT_EQ(shown["record"]["uploads"], 2);
}

// Replies of the switch that must change nothing: the recorder keeps whatever it was.
TEST_F(VerifyRecordIntegrationTest, SwitchRepliesThatChangeNothing) {
    struct Row {
        const char* name;
        TestSupport::CannedReply reply;
    };
    // Each body carries a false status, so a reply wrongly obeyed would turn the active recorder
    // off and be noticed.
    const Row rows[] = {
        {"success false", {200, R"({"success":false,"status":false})"}},
        {"HTTP error", {500, R"({"success":true,"status":false})"}},
        {"not JSON", {200, "<html>status: false</html>"}},
        {"wrong type", {200, R"({"success":"yes","status":false})"}},
    };
    for (const Row& row : rows) {
        // A new server for each row starts the request count at zero, so the wait below cannot be
        // satisfied by an earlier row.
        TestSupport::CannedHttpServer canned;
        canned.Set("/api/record/verify", row.reply);
        UseServer(canned.Base());
        Compose(true);
        ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return canned.Count("/api/record/verify") == 1; }))
            << row.name;
        // The count rises when the request arrives; these steps let the reply be read before the
        // recorder is checked.
        TestSupport::StepFor(app, 0.2);
        EXPECT_TRUE(recorderObject->activeSelf()) << row.name;
        EXPECT_FALSE(log.Has("False")) << row.name;
        Engine::Destroy(recorderObject.Get());
        Engine::Destroy(verify->sceneObject());
        app.Step(0.01f);
        // Cleared so that the next row's recorder does not meet the destroyed one as the current
        // instance.
        Record::instance = nullptr;
    }
}

// A pause while the upload is in flight saves the new touches atomically: the upload sends the old file
// whole.
TEST_F(VerifyRecordIntegrationTest, PauseDuringTheUploadLeavesTheUploadWithTheOldFile) {
    ASSERT_TRUE(Tovaro::BinaryManager::Save(TwoTouches(), "ClickActivity").Ok());
    auto old = Engine::AtomicFile::Read(File(), 1 << 20).Value();
    TestSupport::CannedHttpServer canned;
    canned.Set("/api/record/verify", {200, R"({"success":true,"status":true})"});
    const std::string object =
        "/storage/v0/b/tovaro-local.appspot.com/o/User/ClickActivity/" + device->identifier + ".dat/";
    TestSupport::CannedReply slow{200, R"({"name":"x","size":1})"};
    // Half a second of delay keeps the upload open long enough for the pause to fall inside it.
    slow.delayMs = 500;
    canned.Set(object, slow);
    UseServer(canned.Base());
    Compose();
    // Two loaded touches show that the recorder has read the old file, so the third is added to
    // them and not lost in a later load.
    ASSERT_TRUE(
        TestSupport::StepUntil(app, [&] { return recorder.Get() && recorder->events.eventos.size() == 2; }));
    recorder->events.eventos.push_back(ClickEvent{{7, 7}, {7, 7}, "Playing", "now", 5, 6, 6});
    app.Pause(true);
    app.Pause(false);
    ASSERT_TRUE(WaitFor("Show no terrero"));
    auto requests = canned.Requests();
    // One switch request and one upload: the save made by the pause starts no upload of its own.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].target, object);
    EXPECT_EQ(requests[1].body, std::string(old.begin(), old.end()));
    // The file on disk already has three touches, although the upload carried the two of the old
    // one.
    EXPECT_EQ(Tovaro::BinaryManager::Load<DataEvents>("ClickActivity", std::nullopt)->eventos.size(), 3u);
}
