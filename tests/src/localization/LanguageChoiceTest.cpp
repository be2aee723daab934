// Which language the game shows: test mode, the run's choice (--lang or the settings panel), the player's
// saved choice, the device; the names --lang accepts; a text missing from a file taken from the fallback.
#include "engine/device/ScriptedDevice.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "src/localization/LanguageManager.h"
#include "src/localization/LanguageSettingsScriptable.h"
#include "src/localization/LocalizationPrefKeys.h"
#include "src/localization/LocalizedText.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>

namespace {

using namespace Tovaro::Localization;
using Engine::LogCapture;

// Checks which language supplies a text when the device, the saved preference, the run's choice
// and test mode disagree, and what is logged when a text has to come from elsewhere. The fixture
// writes two small language files into a temporary folder, points the resource root at it and
// reloads settings and languages, so the tests do not depend on the shipped texts. Settings,
// languages, preferences and the run's choice are static state shared by the whole process, so
// TearDown clears the run's choice and reloads the repository's data.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class LanguageChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::UseMemory();
        root = TestSupport::FreshTempDir("language-choice");
        device = std::make_shared<Engine::ScriptedDevice>();
        Engine::Device::SetCurrent(device);
        Engine::Resources::SetRoot(root);
        // Language 10 is English, as in the English file below, which makes English the fallback
        // in these tests.
        Write(root / "Data" / "Language Settings.json", R"({"testeMode": false, "defaultLanguage": 10})");
        // Text 1 is empty and text 2 does not exist here, while English has both: the two ways a
        // text can be missing.
        Write(root / "Languages" / "Portuguese.txt",
              R"({"name": "Portuguese", "systemLanguage": 28, "texts": ["pt zero", ""]})");
        Write(root / "Languages" / "English.txt",
              R"({"name": "English", "systemLanguage": 10, "texts": ["en zero", "en one", "en two"]})");
        // The reloads come after the root and the files are in place, because they read from that
        // folder.
        LanguageSettingsScriptable::Reload();
        LanguageManager::ReloadLanguages();
    }
    void TearDown() override {
        // The run's choice outranks the saved one and the device, so a value left behind would
        // decide the language of later tests.
        LanguageManager::ChooseForRun(std::nullopt);
        Engine::Device::SetCurrent(nullptr);
        // The root has to be moved back before the two reloads, or they would read the temporary
        // folder again.
        Engine::Resources::SetRoot(TestSupport::RepoRoot() / "data");
        LanguageSettingsScriptable::Reload();
        LanguageManager::ReloadLanguages();
    }

    std::filesystem::path root;
    std::shared_ptr<Engine::ScriptedDevice> device;
};

// One combination of the four sources; expected is text 0 of the language that has to win, which
// differs between the two files.
struct ChoiceCase {
    SystemLanguage device;
    const char* saved; // the settings panel's stored choice, "" for none
    std::optional<SystemLanguage> run;
    bool testeMode;
    const char* expected;
};

} // namespace

TEST_F(LanguageChoiceTest, TestModeThenTheRunThenTheSavedChoiceThenTheDevice) {
    using L = SystemLanguage;
    // The rows set stronger sources against weaker ones. In the third, the device and the run say
    // Portuguese while the saved choice says English, and the run wins over the saved choice.
    const ChoiceCase cases[] = {
        {L::Portuguese, "", std::nullopt, false, "pt zero"},
        {L::Portuguese, "English", std::nullopt, false, "en zero"},
        {L::Portuguese, "English", L::Portuguese, false, "pt zero"},
        {L::English, "", L::Portuguese, false, "pt zero"},
        {L::Portuguese, "Portuguese", L::English, true, "en zero"}, // test mode: the default language
        {L::English, "Klingon", std::nullopt, false, "en zero"},    // an unreadable choice: the device's
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(std::string(SystemLanguageName(c.device)) + " saved '" + c.saved + "'");
        device->language = c.device;
        // The store lives through the whole loop, so the previous row's choice is removed first. A
        // row with "" then leaves the key absent instead of storing an empty string.
        Engine::PlayerPrefs::DeleteKey(Tovaro::LocalizationPrefKeys::Language);
        if (*c.saved)
            Engine::PlayerPrefs::SetString(Tovaro::LocalizationPrefKeys::Language, c.saved);
        // Passing nullopt also clears the choice made by the row before.
        LanguageManager::ChooseForRun(c.run);
        LanguageSettingsScriptable::SetTesteMode(c.testeMode);
        // "code" would come back if no file supplied text 0, so a failed lookup cannot be mistaken
        // for either language.
        EXPECT_EQ(TextOr(0, "code"), c.expected);
        LanguageSettingsScriptable::SetTesteMode(false);
    }
}

TEST_F(LanguageChoiceTest, ChoosingAndSavingOutlivesTheRun) {
    device->language = SystemLanguage::English;
    LanguageManager::ChooseAndSave(SystemLanguage::Portuguese);
    // The choice is stored as the language's name, not as its number.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Tovaro::LocalizationPrefKeys::Language, ""), "Portuguese");
    // With the run's choice cleared and the device on English, Portuguese can only come from the
    // saved preference.
    LanguageManager::ChooseForRun(std::nullopt); // the next run, without --lang
    EXPECT_EQ(LanguageManager::currentLanguage(), SystemLanguage::Portuguese);
}

TEST_F(LanguageChoiceTest, NamesOfLoadedLanguagesAndLocaleTagsAreFound) {
    // Names match without regard to case, and a locale tag matches by its language part. French is
    // a real language but has no file here, so it gives nullopt just as an unknown name does.
    const std::pair<const char*, std::optional<SystemLanguage>> cases[] = {
        {"Portuguese", SystemLanguage::Portuguese},
        {"english", SystemLanguage::English},
        {"pt-BR", SystemLanguage::Portuguese},
        {"en", SystemLanguage::English},
        {"French", std::nullopt},
        {"Klingon", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(LanguageManager::FindLoaded(name), expected) << '"' << name << '"';
    EXPECT_EQ(LanguageManager::LoadedNames(), (std::vector<std::string>{"English", "Portuguese"}));
}

TEST_F(LanguageChoiceTest, ATextMissingFromTheFileComesFromTheFallbackNamedOnce) {
    device->language = SystemLanguage::Portuguese;
    LogCapture log;
    // Empty in the Portuguese file, then beyond its end: the English file's text.
    EXPECT_EQ(TextOr(1, "code one"), "en one");
    // Repeats the lookup above: the text must be the same, but the count below still allows one
    // log line for id 1.
    EXPECT_EQ(TextOr(1, "code one"), "en one");
    EXPECT_EQ(TextOr(2, "code two"), "en two");
    // In no file: the code's own English.
    EXPECT_EQ(TextOr(5, "code five"), "code five");
    EXPECT_EQ(log.Count("Text 1 is missing from the Portuguese language file; shown from the English file"),
              1u);
    EXPECT_EQ(log.Count("Text 2 is missing from the Portuguese language file; shown from the English file"),
              1u);
    // Id 5 is past the end of both files, which hold two and three texts, so the log names the
    // built-in text as the source.
    EXPECT_EQ(
        log.Count(
            "Text 5 is missing from the Portuguese language file; shown from the built-in English text"),
        1u);
}

TEST_F(LanguageChoiceTest, ADeviceLanguageWithoutAFileReadsTheFallbackNamedOnce) {
    // Icelandic has no file in the temporary folder, so the whole language is replaced by the
    // default one and the log names the language, not single texts.
    device->language = SystemLanguage::Icelandic;
    LogCapture log;
    EXPECT_EQ(TextOr(0, "code"), "en zero");
    EXPECT_EQ(TextOr(0, "code"), "en zero");
    EXPECT_EQ(log.Count("No language file for Icelandic; texts come from English"), 1u);
}
