// The notice at game start after the preference file was damaged: which loads show it, in which words, once.
#include "src/ui/PrefsRecoveryNotice.h"
#include "engine/app/TestApplication.h"
#include "engine/device/ScriptedDevice.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/localization/LanguageManager.h"
#include "src/localization/LanguageSettingsScriptable.h"
#include "src/ui/ModalAlert.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace {

using Tovaro::UI::ModalAlert;
using Tovaro::UI::PrefsRecoveryNotice;
using Kind = Engine::PreferenceStore::LoadReport::Kind;
namespace fs = std::filesystem;

// Binary mode keeps the bytes as given, without line-end translation on Windows.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// Serialised by the store itself, so the sample stays valid if the file format changes.
std::string GoodFile() {
    Engine::PreferenceStore store;
    store.SetInt("OpenLevel", 9);
    return store.Serialize();
}

// One state of the player's folder and the notice expected from it. A missing optional means that
// the file doesn't exist, while an empty string means that it exists with no content: the first is
// a normal first start, the second a damaged file.
struct NoticeCase {
    const char* name;
    Engine::SystemLanguage language;
    std::optional<std::string> file;
    std::optional<std::string> backup;
    Kind kind;
    // Empty when no notice is shown.
    std::string text;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of raw
// bytes, so it has to stay in the namespace of NoticeCase.
std::ostream& operator<<(std::ostream& out, const NoticeCase& c) {
    return out << c.name;
}

const std::string kRestoredPt = "Seus dados locais estavam danificados; recuperamos a última cópia salva.";
const std::string kRestoredEn = "Your saved data was damaged; the last good copy was restored.";
const std::string kFreshPt =
    "Seus dados locais estavam danificados e não puderam ser recuperados; seus pontos voltam do servidor.";
const std::string kFreshEn =
    "Your saved data was damaged and could not be recovered; your points come back from the server.";
// Well-formed JSON whose one entry claims to be an int but holds a word. That entry alone is
// dropped: the good backup next to it is not used and no notice appears.
const std::string kWrongType =
    R"({"format":"tovaro-prefs","version":1,"entries":[{"key":"OpenLevel","type":"int","value":"nine"}]})";

// Has to stay below the text constants. The rows copy them during start-up, and objects in one
// source file are initialised from top to bottom.
const NoticeCase kCases[] = {
    {"restored, Portuguese", Engine::SystemLanguage::Portuguese, "", GoodFile(), Kind::RestoredFromBackup,
     kRestoredPt},
    {"restored, English", Engine::SystemLanguage::English, "", GoodFile(), Kind::RestoredFromBackup,
     kRestoredEn},
    {"started fresh, Portuguese", Engine::SystemLanguage::Portuguese, "{\"format\"", std::nullopt,
     Kind::StartedFresh, kFreshPt},
    {"started fresh, English", Engine::SystemLanguage::English, "{\"format\"", "junk", Kind::StartedFresh,
     kFreshEn},
    {"an entry dropped", Engine::SystemLanguage::Portuguese, kWrongType, GoodFile(), Kind::EntriesDropped,
     ""},
    {"clean", Engine::SystemLanguage::Portuguese, GoodFile(), std::nullopt, Kind::Clean, ""},
    {"first start", Engine::SystemLanguage::Portuguese, std::nullopt, std::nullopt, Kind::Clean, ""},
};

class PrefsRecoveryNoticeTest : public ::testing::TestWithParam<NoticeCase> {
protected:
    void SetUp() override {
        device = std::make_shared<Engine::ScriptedDevice>();
        // Chosen before the languages are reloaded below, so that the reload already sees the
        // language of the case.
        device->language = GetParam().language;
        Engine::Device::SetCurrent(device);
        Engine::Resources::SetRoot(TestSupport::RepoRoot() / "data");
        Tovaro::Localization::LanguageSettingsScriptable::Reload();
        Tovaro::Localization::LanguageManager::ReloadLanguages();
        Engine::Log::SetConsole(false);
    }
    void TearDown() override {
        Engine::Log::SetConsole(true);
        // Takes the preferences off the case's temporary file, so that the next test doesn't go on
        // with it.
        Engine::PlayerPrefs::UseMemory();
        Engine::Device::SetCurrent(nullptr);
    }

    // The player's folder as the case leaves it, opened as the app opens it at start.
    void OpenPlayerPrefs(const NoticeCase& c) {
        // A new folder for each case, so a backup from an earlier one can't be mistaken for this
        // one's.
        const auto dir = TestSupport::FreshTempDir("prefs-notice");
        if (c.file)
            WriteFile(dir / "PlayerPrefs.json", *c.file);
        if (c.backup)
            WriteFile(dir / "PlayerPrefs.json.bak", *c.backup);
        Engine::PlayerPrefs::Open(dir / "PlayerPrefs.json");
    }

    // A scene as the game composes it: the notice on an object of its own, started by the first frame.
    static PrefsRecoveryNotice* ComposeAndStart(Engine::TestApplication& app) {
        auto* notice = Engine::CreateObject("PrefsRecoveryNotice")->AddComponent<PrefsRecoveryNotice>();
        // The notice does its work when it is started, so one frame has to pass before its alert
        // can be looked at.
        app.Step(1.0f / 60);
        return notice;
    }

    std::shared_ptr<Engine::ScriptedDevice> device;
};

} // namespace

TEST_P(PrefsRecoveryNoticeTest, ARepairedLoadIsToldOnceInThePlayersLanguage) {
    const NoticeCase& c = GetParam();
    // Opened before the scene is composed, because the notice tells of the last load and needs its
    // report to be there.
    OpenPlayerPrefs(c);
    // Checks that the files really led to the intended kind of load; otherwise a missing notice
    // could pass for the wrong reason.
    ASSERT_EQ(Engine::PlayerPrefs::LastLoadReport().kind, c.kind);

    Engine::TestApplication app;
    PrefsRecoveryNotice* notice = ComposeAndStart(app);
    ModalAlert* alert = notice->alert.Get();
    if (c.text.empty()) {
        EXPECT_EQ(alert, nullptr);
        // The true argument includes inactive objects, so an alert that was built but hidden would
        // fail here as well.
        EXPECT_EQ(notice->sceneObject()->GetComponentInChildren<ModalAlert>(true), nullptr);
        return;
    }
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->sceneObject()->activeInHierarchy());
    EXPECT_EQ(alert->text->text, c.text);
    auto* ok = alert->sceneObject()->GetComponentInChildren<Engine::Button>();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->sceneObject()->GetComponentInChildren<Engine::Text>()->text, "OK");

    ok->onClick.Invoke();
    // The alert goes away with the frame after the click, so the reference is read after one more
    // step.
    app.Step(1.0f / 60);
    EXPECT_FALSE(notice->alert) << "OK closes the alert";

    // The game scene composed again (a reload) in the same run does not tell the same load twice.
    PrefsRecoveryNotice* again = ComposeAndStart(app);
    // The preferences weren't opened again, so the report is still the one already told. The
    // second notice must stay silent although its kind still has a text.
    EXPECT_FALSE(again->alert);
}

// GoogleTest allows letters, digits and underscores in a test name, so other characters are
// replaced: "restored, Portuguese" becomes "restored__Portuguese". Two cases must not end up with
// the same name.
INSTANTIATE_TEST_SUITE_P(Cases, PrefsRecoveryNoticeTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

// Checks the mapping without a scene. No text id is given for dropped entries or a clean load, and
// that is what keeps the notice from appearing.
TEST(PrefsRecoveryNotice, OnlyALoadThatLostOrRestoredDataHasAText) {
    EXPECT_EQ(PrefsRecoveryNotice::TextIdFor(Kind::RestoredFromBackup), PrefsRecoveryNotice::idTextRestored);
    EXPECT_EQ(PrefsRecoveryNotice::TextIdFor(Kind::StartedFresh), PrefsRecoveryNotice::idTextStartedFresh);
    EXPECT_EQ(PrefsRecoveryNotice::TextIdFor(Kind::EntriesDropped), std::nullopt);
    EXPECT_EQ(PrefsRecoveryNotice::TextIdFor(Kind::Clean), std::nullopt);
}
