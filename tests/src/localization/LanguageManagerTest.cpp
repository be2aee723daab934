// Language loading and lookup over a temporary data folder: current language, fallback, bad files, authoring.
#include "src/localization/LanguageManager.h"
#include "engine/device/ScriptedDevice.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "src/localization/LanguageSettingsScriptable.h"
#include "src/localization/TextId.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace {

using namespace Tovaro::Localization;
using Engine::LogCapture;
using Engine::LogLevel;

// Exercises loading, lookup, settings and saving of languages over a temporary data folder that
// tests may change freely. The usual path is to write or remove files, call Reload, then look a
// text up by id and compare both the text and the captured log. The language manager, its
// settings, the device and the resource root are process-wide, so the fixture sets them up for
// each test and TearDown loads the repository's data again. The last test does without the fixture
// and reads the shipped files.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Returns the file's bytes unchanged, so the saving test can check the indentation and the way
// values are written.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Two texts here against three in English: id 2 exists in one language only, which the test of ids
// out of range relies on.
const char* portugueseFile = R"({"name": "Portuguese", "systemLanguage": 28, "texts": ["pt zero", "pt um"]})";
const char* englishFile =
    R"({"name": "English", "systemLanguage": 10, "texts": ["en zero", "en one", "en two"]})";

class LanguageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = TestSupport::FreshTempDir("languages");
        device = std::make_shared<Engine::ScriptedDevice>();
        Engine::Device::SetCurrent(device);
        Engine::Resources::SetRoot(root);
        Write(root / "Data" / "Language Settings.json", R"({"testeMode": false, "defaultLanguage": 10})");
        Write(root / "Languages" / "Portuguese.txt", portugueseFile);
        Write(root / "Languages" / "English.txt", englishFile);
        // Comes last because it reads the files written above through the root set before them.
        Reload();
    }
    void TearDown() override {
        Engine::Device::SetCurrent(nullptr);
        // The root is restored before the reloads; in the other order they would load the
        // temporary files again.
        Engine::Resources::SetRoot(TestSupport::RepoRoot() / "data");
        LanguageSettingsScriptable::Reload();
        LanguageManager::ReloadLanguages();
    }
    // Reads settings and languages from the current root again. A test that changes files calls it
    // to make the change count.
    void Reload() {
        LanguageSettingsScriptable::Reload();
        LanguageManager::ReloadLanguages();
    }

    std::filesystem::path root;
    std::shared_ptr<Engine::ScriptedDevice> device;
};

// One combination of device language and settings, with the text 0 expected from it.
struct CurrentLanguageCase {
    SystemLanguage deviceLanguage;
    bool testeMode;
    SystemLanguage defaultLanguage;
    const char* expected;
};

// Lets PrintToString name the case in a failure message instead of printing its raw bytes. It
// stands in the same namespace as the struct so that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const CurrentLanguageCase& c) {
    return out << "device " << Engine::SystemLanguageName(c.deviceLanguage) << ", testeMode " << c.testeMode
               << ", default " << Engine::SystemLanguageName(c.defaultLanguage);
}

TEST_F(LanguageManagerTest, TextComesFromTheCurrentLanguageOrTheDefault) {
    // Test mode ignores the device and uses the default language. A device language without a file
    // does the same, and the two French rows show that the result follows the setting rather than
    // a fixed language.
    const CurrentLanguageCase cases[] = {
        {SystemLanguage::Portuguese, false, SystemLanguage::English, "pt zero"},
        {SystemLanguage::Portuguese, true, SystemLanguage::English, "en zero"},
        {SystemLanguage::English, true, SystemLanguage::Portuguese, "pt zero"},
        {SystemLanguage::French, false, SystemLanguage::English, "en zero"},
        {SystemLanguage::French, false, SystemLanguage::Portuguese, "pt zero"},
        {SystemLanguage::Unknown, false, SystemLanguage::English, "en zero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        // No reload follows, so the change of device has to show in the next lookup by itself.
        device->language = c.deviceLanguage;
        LanguageSettingsScriptable::SetTesteMode(c.testeMode);
        LanguageSettingsScriptable::SetDefaultLanguage(c.defaultLanguage);
        // GetStringId falls back to the default language silently; even the rows for French and
        // Unknown must log nothing.
        LogCapture log;
        EXPECT_EQ(LanguageManager::GetStringId(0), c.expected);
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(LanguageManagerTest, IdOutsideTheTextsGivesEmptyTextAndOneErrorLine) {
    device->language = SystemLanguage::Portuguese;
    // One id below the range, the first one past Portuguese's two texts, and one far beyond.
    for (int id : {-1, 2, 1000}) {
        // A new capture for each id keeps the count at one; a shared one would add up the lines of
        // earlier ids.
        LogCapture log;
        EXPECT_EQ(LanguageManager::GetStringId(id), "") << "id " << id;
        EXPECT_EQ(log.Count("This id not exits!"), 1u) << "id " << id;
        EXPECT_TRUE(log.Has(LogLevel::Error, "This id not exits!"));
    }
    // English has id 2, but a missing id in an existing language does not fall back.
    EXPECT_EQ(LanguageManager::GetStringId(2, SystemLanguage::English), "en two");
}

TEST_F(LanguageManagerTest, NoLanguageAtAllLogsAndGivesEmptyText) {
    std::filesystem::remove(root / "Languages" / "Portuguese.txt");
    std::filesystem::remove(root / "Languages" / "English.txt");
    // Both files are gone by now, so this leaves the manager with no language, not even the
    // default.
    Reload();
    LogCapture log;
    EXPECT_EQ(LanguageManager::GetStringId(0), "");
    EXPECT_TRUE(log.Has(LogLevel::Error, "This id not exits!"));
    // With nothing loaded the lookup returns a failed result, which callers have to check before
    // using the language.
    EXPECT_FALSE(LanguageManager::GetLanguage().Ok());
}

TEST_F(LanguageManagerTest, LiteralTextIdNeedsNoLanguage) {
    std::filesystem::remove_all(root / "Languages");
    Reload();
    LogCapture log;
    EXPECT_EQ(TextId::Literal("Convidar amigos").GetString(), "Convidar amigos");
    EXPECT_FALSE(log.HasFragment("This id not exits!"));
    // The localized lookup comes after the check that the literal logged nothing, because it
    // writes that very message itself.
    EXPECT_EQ(TextId::Localized(0).GetString(), "");
    EXPECT_TRUE(log.Has("This id not exits!"));
}

TEST_F(LanguageManagerTest, BadFilesAreLoggedAndSkipped) {
    // Loaded in name order: "Another English" wins over "English" for the English slot.
    Write(root / "Languages" / "Another English.txt",
          R"({"name": "Another English", "systemLanguage": "English", "texts": ["other"]})");
    // This file and the next two fail in different ways: text that is not JSON, an object without
    // its texts, and a list where an object is expected.
    Write(root / "Languages" / "Broken.txt", "{ this is not json");
    Write(root / "Languages" / "NoTexts.txt", R"({"name": "NoTexts", "systemLanguage": 14})");
    Write(root / "Languages" / "List.txt", R"(["a", "b"])");
    Write(root / "Languages" / "README.md", "| not | a language |");
    // The capture has to exist before Reload, since the messages are written while the files are
    // loaded.
    LogCapture log;
    Reload();
    EXPECT_TRUE(log.HasFragment("Languages/Broken is not a language: not valid JSON"));
    EXPECT_TRUE(log.HasFragment("Languages/NoTexts is not a language: no member 'texts'"));
    EXPECT_TRUE(log.HasFragment("Languages/List is not a language"));
    EXPECT_TRUE(log.HasFragment("Languages/Another English and Languages/English are both for English"));
    const auto& loaded = LanguageManager::languages();
    // Six .txt files and a README leave two languages: Portuguese and the first of the two English
    // files. The size is asserted because at() below throws when the entry is absent.
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded.at(SystemLanguage::English).name, "Another English");
    EXPECT_EQ(loaded.count(SystemLanguage::French), 0u);
    EXPECT_EQ(LanguageManager::GetStringId(0, SystemLanguage::Portuguese), "pt zero");
}

TEST_F(LanguageManagerTest, SettingsThatCannotBeReadFallBackToTheDefaults) {
    // A string where a boolean belongs makes the settings invalid, and the values checked below
    // are then the defaults: test mode off and English.
    Write(root / "Data" / "Language Settings.json", R"({"testeMode": "maybe"})");
    LogCapture log;
    LanguageSettingsScriptable::Reload();
    EXPECT_TRUE(log.HasFragment("Language settings 'Data/Language Settings' are invalid"));
    EXPECT_FALSE(LanguageSettingsScriptable::TesteMode());
    EXPECT_EQ(LanguageSettingsScriptable::DefaultLanguage(), SystemLanguage::English);
}

TEST_F(LanguageManagerTest, SettingsEntriesAreFoundOrAddedInMemory) {
    // Neither testeMode nor defaultLanguage is given, and the language is written by name instead
    // of by number; the entry is still read.
    Write(
        root / "Data" / "Language Settings.json",
        R"({"languageDatas": [{"systemLanguage": "Portuguese", "sprites": ["a.png", "b.png"], "fontAssets": ["Pt.ttf"]}]})");
    LanguageSettingsScriptable::Reload();
    EXPECT_TRUE(LanguageSettingsScriptable::ContainsLanguage(SystemLanguage::Portuguese));
    // An index of -1 means there is no entry; asking for the index does not add one.
    EXPECT_EQ(LanguageSettingsScriptable::GetLanguageIndex(SystemLanguage::English), -1);
    auto portuguese = LanguageManager::GetLanguage(SystemLanguage::Portuguese);
    ASSERT_TRUE(portuguese.Ok());
    // The texts come from the language file, but sprites and fonts come from the settings entry
    // for the same language.
    EXPECT_EQ(portuguese->GetSprites(), (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(portuguese->GetFontAssets(), (std::vector<std::string>{"Pt.ttf"}));
    // Asking the settings for a language they lack adds an empty entry at the end: the index of
    // English was -1 above and is 1 below, after Portuguese at 0.
    auto& english = LanguageSettingsScriptable::GetLanguage(SystemLanguage::English);
    EXPECT_TRUE(english.sprites.empty());
    EXPECT_EQ(LanguageSettingsScriptable::GetLanguageIndex(SystemLanguage::English), 1);
    LanguageSettingsScriptable::RemoveLanguageData(SystemLanguage::Portuguese);
    EXPECT_EQ(LanguageSettingsScriptable::GetAllLanguage(),
              (std::vector<SystemLanguage>{SystemLanguage::English}));
}

TEST_F(LanguageManagerTest, CopySharesTheTexts) {
    Language original("Test", SystemLanguage::German, {"a"});
    // Copy duplicates the name and the language but shares the list behind the texts pointer, so a
    // change made through one object shows in the other.
    Language copy = original.Copy();
    (*original.texts)[0] = "changed";
    EXPECT_EQ((*copy.texts)[0], "changed");
    Language empty;
    EXPECT_EQ(empty.name, "");
    // A default Language is Portuguese, not Unknown, and its text list exists though it is empty.
    EXPECT_EQ(empty.systemLanguage, SystemLanguage::Portuguese);
    EXPECT_TRUE(empty.texts->empty());
}

TEST_F(LanguageManagerTest, SavedLanguageIsWrittenIndentedAndLoadedAgain) {
    // The line break inside the second text checks that it is escaped on writing and restored on
    // reading.
    Language german("German", SystemLanguage::German, {"Hallo", "zwei\nZeilen"});
    ASSERT_TRUE(LanguageManager::SaveLanguage(german).Ok());
    std::string written = Read(root / "Languages" / "German.txt");
    EXPECT_NE(written.find("\n    \"name\": \"German\""), std::string::npos) << written;
    // The language is saved as its number, 15 for German, although loading accepts a name as well.
    EXPECT_NE(written.find("\"systemLanguage\": 15"), std::string::npos) << written;
    // The saved language can be used at once; the reload after this shows that the file alone is
    // enough to bring it back.
    EXPECT_EQ(LanguageManager::GetStringId(1, SystemLanguage::German), "zwei\nZeilen");
    LanguageManager::ReloadLanguages();
    EXPECT_EQ(LanguageManager::GetStringId(0, SystemLanguage::German), "Hallo");

    LanguageManager::RemoveLanguage(SystemLanguage::German);
    EXPECT_FALSE(std::filesystem::exists(root / "Languages" / "German.txt"));
    EXPECT_EQ(LanguageManager::languages().count(SystemLanguage::German), 0u);
    // Starts after the first removal, so the error can only come from the second call, which finds
    // no file left to delete.
    LogCapture log;
    LanguageManager::RemoveLanguage(german);
    EXPECT_TRUE(log.Has(LogLevel::Error, "File is not found!!"));
}

TEST_F(LanguageManagerTest, SaveRefusesNamesThatAreNotPlainFileNames) {
    // The language's name becomes its file name, so empty names, the parent folder and both kinds
    // of slash are refused. "../outside" would otherwise be written beside the Languages folder,
    // as outside.txt in the root.
    for (const char* name : {"", "..", "../outside", "sub/dir", "a\\b"}) {
        Language bad(name, SystemLanguage::Dutch, {"x"});
        auto saved = LanguageManager::SaveLanguage(bad);
        EXPECT_FALSE(saved.Ok()) << "name '" << name << "'";
    }
    EXPECT_FALSE(std::filesystem::exists(root / "outside.txt"));
    // A refused save must not leave the language in memory either; no other step here adds Dutch.
    EXPECT_EQ(LanguageManager::languages().count(SystemLanguage::Dutch), 0u);
}

TEST(ShippedLanguages, DeviceLanguagePicksTheShippedFile) {
    auto device = std::make_shared<Engine::ScriptedDevice>();
    Engine::Device::SetCurrent(device);
    // Without the fixture the test sets the root itself, before the reloads that read from it.
    Engine::Resources::SetRoot(TestSupport::RepoRoot() / "data");
    LanguageSettingsScriptable::Reload();
    LanguageManager::ReloadLanguages();
    // The manager sees this change because Device holds the same object; nothing is reloaded
    // between the languages.
    device->language = SystemLanguage::Portuguese;
    EXPECT_EQ(LanguageManager::GetStringId(144), "Copiado!");
    device->language = SystemLanguage::English;
    EXPECT_EQ(LanguageManager::GetStringId(144), "Copied!");
    // There is no Japanese file, so the text comes from the default language of the shipped
    // settings.
    device->language = SystemLanguage::Japanese;
    EXPECT_EQ(LanguageManager::GetStringId(144), "Copied!");
    Engine::Device::SetCurrent(nullptr);
}

} // namespace
