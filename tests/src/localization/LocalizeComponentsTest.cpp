// Scene components that follow the language: labels, fonts, pictures, drop-down options, events, timers.
#include "engine/app/TestApplication.h"
#include "engine/device/ScriptedDevice.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/localization/DropdowOptionsLocalize.h"
#include "src/localization/LanguageEvent.h"
#include "src/localization/LanguageManager.h"
#include "src/localization/LanguageSettingsScriptable.h"
#include "src/localization/LifeTimerDouble.h"
#include "src/localization/LocalizeFont.h"
#include "src/localization/LocalizeSpriteId.h"
#include "src/localization/LocalizeSpriteScriptable.h"
#include "src/localization/LocalizeTextId.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace {

using namespace Tovaro::Localization;
using Engine::LogCapture;
using Engine::SceneObject;

// Checks scene components that take their texts, fonts, pictures, drop-down options or actions
// from the device's language. The fixture writes two tiny language files, a settings table and an
// event-picture table into a temporary directory, makes it the resource root and installs a
// scripted device set to Portuguese. Most tests then build an inactive object, fill in the
// component's fields, activate it and read what changed on the components beside it. The resource
// root, the current device and the loaded tables are global state, so the teardown points them
// back at the repository's data. The last test runs without the fixture and checks that data
// itself.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class LocalizeComponentsTest : public ::testing::Test {
protected:
    // The order matters: the data has to be on disk, the root set and the device installed before
    // the three reloads, so that no test works with tables left from an earlier one.
    void SetUp() override {
        root = TestSupport::FreshTempDir("localize");
        Write(
            root / "Languages" / "Portuguese.txt",
            R"({"name": "Portuguese", "systemLanguage": 28, "texts": ["Jogar", "Nova vida em", "Pix", "E-mail"]})");
        Write(
            root / "Languages" / "English.txt",
            R"({"name": "English", "systemLanguage": 10, "texts": ["Play", "Next life in", "Pix", "E-mail"]})");
        // The lists differ in length on purpose of the id tests. Portuguese has fonts 0 and 1
        // while English has font 0 alone, and each language has one sprite, so sprite id 0 is
        // valid and 1 is the first id outside.
        Write(root / "Data" / "Language Settings.json", R"({"defaultLanguage": 10, "languageDatas": [
            {"systemLanguage": 28, "sprites": ["flags/br.png"], "fontAssets": ["Regular-pt.ttf", "Bold-pt.ttf"]},
            {"systemLanguage": 10, "sprites": ["flags/en.png"], "fontAssets": ["Regular-en.ttf"]}]})");
        // One list is keyed by the name "Classic" and the other by the number "1", which the tests
        // read as TypeEvent::Halloween. The c and h prefixes tell from a picture's name which list
        // it came from.
        Write(root / "Localize Sprite" / "LocalizeSprite.json", R"({"spriteDicionary": {
            "Classic": {"sprites": ["c0.png", "c1.png", "c2.png"]},
            "1": {"sprites": ["h0.png", "h1.png", "h2.png"]}}})");
        Engine::Resources::SetRoot(root);
        Engine::PlayerPrefs::UseMemory();
        device = std::make_shared<Engine::ScriptedDevice>();
        device->language = Engine::SystemLanguage::Portuguese;
        Engine::Device::SetCurrent(device);
        LanguageSettingsScriptable::Reload();
        LanguageManager::ReloadLanguages();
        LocalizeSpriteScriptable::Reload();
    }
    // The root goes back before the reloads, since reloading first would fill the tables from the
    // temporary directory again.
    void TearDown() override {
        Engine::Device::SetCurrent(nullptr);
        Engine::Resources::SetRoot(TestSupport::RepoRoot() / "data");
        LanguageSettingsScriptable::Reload();
        LanguageManager::ReloadLanguages();
        LocalizeSpriteScriptable::Reload();
    }

    // An inactive object, so that the test sets the fields before the components wake.
    SceneObject* Label(bool plain, bool rich) {
        SceneObject* object = Engine::CreateObject("Label");
        object->SetActive(false);
        // With both flags set the object carries two Text components, the plain one first, and
        // richText is what tells them apart.
        if (plain)
            object->AddComponent<Engine::Text>()->richText = false;
        if (rich)
            object->AddComponent<Engine::Text>()->richText = true;
        // This name is in neither language's font list, so a label that still has it was not given
        // a localized font.
        for (auto* text : object->GetComponents<Engine::Text>())
            text->font = "Original.ttf";
        return object;
    }

    std::filesystem::path root;
    // Kept by the fixture so that a test can change the language while components are already
    // awake.
    std::shared_ptr<Engine::ScriptedDevice> device;
    Engine::TestApplication app;
};

// On a Portuguese device, font id 1 gives "Bold-pt.ttf" and id 2 is past the two-entry list, which
// leaves the font alone but still sets the text. A plain label gets the text and keeps its font
// even with a valid id.
TEST_F(LocalizeComponentsTest, LabelKindDecidesTextAndFont) {
    struct Row {
        const char* name;
        bool plain, rich;
        int fontId;
        TypeText type;
        const char* font; // of the label that got the text
    };
    const Row rows[] = {
        {"plain text", true, false, 1, TypeText::UiText, "Original.ttf"},
        {"rich-text label", false, true, 1, TypeText::TMP, "Bold-pt.ttf"},
        {"both: plain wins, font kept", true, true, 1, TypeText::UiText, "Original.ttf"},
        {"font id outside the list", false, true, 2, TypeText::TMP, "Original.ttf"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SceneObject* object = Label(row.plain, row.rich);
        auto* localize = object->AddComponent<LocalizeTextId>();
        localize->idText = 0;
        localize->fontId = row.fontId;
        object->SetActive(true);
        // The test never sets typeText: the component works it out from the labels it finds when
        // it wakes.
        EXPECT_EQ(localize->typeText, row.type);
        Engine::Text* chosen =
            row.type == TypeText::UiText ? localize->text.Get() : localize->textMeshPro.Get();
        // An assertion that ends the test, because the checks below dereference the pointer.
        ASSERT_NE(chosen, nullptr);
        // Matters for the row with both labels, where it proves that the reference points at the
        // plain one and not at its neighbour.
        EXPECT_EQ(chosen->richText, row.type == TypeText::TMP);
        EXPECT_EQ(chosen->text, "Jogar");
        EXPECT_EQ(chosen->font, row.font);
        for (auto* text : object->GetComponents<Engine::Text>()) {
            if (text != chosen) {
                EXPECT_EQ(text->font, "Original.ttf") << "the other label is left alone";
            }
        }
    }
}

// The language is read when the component is enabled, not watched. A screen that is open during a
// language change therefore shows the old text and font until it is hidden and shown again.
TEST_F(LocalizeComponentsTest, VisibleLabelKeepsItsTextUntilEnabledAgain) {
    SceneObject* object = Label(false, true);
    auto* localize = object->AddComponent<LocalizeTextId>();
    auto* font = object->AddComponent<LocalizeFont>();
    // Index 0 is the one that both font lists hold: "Regular-pt.ttf" before the change and
    // "Regular-en.ttf" after it.
    font->fontId = 0;
    object->SetActive(true);
    auto* text = localize->textMeshPro.Get();
    EXPECT_EQ(text->text, "Jogar");
    EXPECT_EQ(text->font, "Regular-pt.ttf");
    device->language = Engine::SystemLanguage::English;
    EXPECT_EQ(text->text, "Jogar");
    // The off and on pair triggers the enable step again; setting an active object active would
    // not be a change.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(text->text, "Play");
    EXPECT_EQ(text->font, "Regular-en.ttf");
}

// One component feeds both the Image and the SpriteRenderer of its object. The second half uses id
// 1, outside the one-entry list, and expects the picture to stay and the log to name the id and
// the language.
TEST_F(LocalizeComponentsTest, PictureFollowsTheLanguageAndABadIdChangesNothing) {
    SceneObject* object = Engine::CreateObject("Flag");
    object->SetActive(false);
    auto* image = object->AddComponent<Engine::Image>();
    auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
    object->AddComponent<LocalizeSpriteId>()->spriteId = 0;
    object->SetActive(true);
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->name(), "flags/br.png");
    EXPECT_EQ(renderer->sprite, image->sprite);

    SceneObject* bad = Engine::CreateObject("BadFlag");
    bad->SetActive(false);
    auto* untouched = bad->AddComponent<Engine::Image>();
    auto original = Engine::Sprite::FromFile("original.png");
    untouched->sprite = original;
    bad->AddComponent<LocalizeSpriteId>()->spriteId = 1;
    // Capturing starts before the activation, because the message is written while the component
    // wakes.
    LogCapture log;
    bad->SetActive(true);
    EXPECT_EQ(untouched->sprite, original);
    EXPECT_TRUE(log.HasFragment("Sprite id 1 is outside the sprites of Portuguese"));
}

// Each entry pairs a text id with a picture name. Ids 2, 3 and 0 give "Pix", "E-mail" and "Jogar",
// so the options follow the order of the list rather than of the ids, and "old" is gone because
// the list is replaced, not extended.
TEST_F(LocalizeComponentsTest, DropdownOptionsAreReplacedByLocalizedTexts) {
    SceneObject* object = Engine::CreateObject("KeyType");
    object->SetActive(false);
    auto* dropdown = object->AddComponent<Engine::Dropdown>();
    dropdown->options = {"old"};
    object->AddComponent<DropdowOptionsLocalize>()->optionDataList = {{2, ""}, {3, "mail.png"}, {0, ""}};
    object->SetActive(true);
    EXPECT_EQ(dropdown->options, (std::vector<std::string>{"Pix", "E-mail", "Jogar"}));
}

TEST_F(LocalizeComponentsTest, LifeTimerShowsCaptionSpaceAndCountdown) {
    auto* source = Engine::CreateObject("Source")->AddComponent<Engine::Text>();
    auto* dest = Engine::CreateObject("Dest")->AddComponent<Engine::Text>();
    // These objects are active from the start, so the fields are set after the component was
    // added; they are used when the frame runs.
    auto* timer = Engine::CreateObject("Timer")->AddComponent<LifeTimerDouble>();
    timer->textSource = source;
    timer->textDest = dest;
    timer->idText = 1;
    source->text = "04:59";
    // The destination is written during a frame: text 1, "Nova vida em", then a space, then the
    // source's current text. The second step shows that the countdown is read again and not kept
    // from the first.
    app.Step(0.02f);
    EXPECT_EQ(dest->text, "Nova vida em 04:59");
    source->text = "04:58";
    app.Step(0.02f);
    EXPECT_EQ(dest->text, "Nova vida em 04:58");
}

// French has no entry and falls to the default event. With onScript, activation runs nothing, and
// the actions wait for PlayEvent.
TEST_F(LocalizeComponentsTest, LanguageEventRunsTheCurrentLanguagesActionsOrTheDefault) {
    struct Row {
        Engine::SystemLanguage device;
        TypeStart start;
        const char* expected;
    };
    const Row rows[] = {
        {Engine::SystemLanguage::Portuguese, TypeStart::onAwake, "pt"},
        {Engine::SystemLanguage::English, TypeStart::onEnable, "en"},
        {Engine::SystemLanguage::French, TypeStart::onAwake, "default"},
        {Engine::SystemLanguage::Portuguese, TypeStart::onScript, ""},
    };
    for (const auto& row : rows) {
        device->language = row.device;
        std::string ran;
        SceneObject* object = Engine::CreateObject("Event");
        object->SetActive(false);
        auto* event = object->AddComponent<LanguageEvent>();
        event->typeStart = row.start;
        event->languageEvents.resize(3);
        event->languageEvents[0].systemLanguage = Engine::SystemLanguage::English;
        event->languageEvents[0].onAwakeEvent.Add([&] { ran += "en"; });
        event->languageEvents[1].systemLanguage = Engine::SystemLanguage::Portuguese;
        event->languageEvents[1].onAwakeEvent.Add([&] { ran += "pt"; });
        // A second entry for the same language: the expected "pt" shows that the search stops at
        // the first match.
        event->languageEvents[2].systemLanguage = Engine::SystemLanguage::Portuguese;
        event->languageEvents[2].onAwakeEvent.Add([&] { ran += "second pt"; });
        event->onDefaultEvent.Add([&] { ran += "default"; });
        object->SetActive(true);
        EXPECT_EQ(ran, row.expected) << Engine::SystemLanguageName(row.device);
        if (row.start == TypeStart::onScript) {
            event->PlayEvent();
            EXPECT_EQ(ran, "pt");
        }
        // The handlers hold a reference to ran, which ends with this pass of the loop, so the
        // object has to go first.
        Engine::DestroyImmediate(object);
    }
}

// The same id gives another picture once the event changes: id 2 is "c2.png" under Classic and
// "h2.png" under Halloween. With three pictures in the list the valid ids are 0 to 2, so 3 and -1
// both return a failed result.
TEST_F(LocalizeComponentsTest, EventSpriteFollowsTheCurrentEventPreference) {
    EXPECT_EQ(LocalizeSpriteScriptable::currentEvent(), TypeEvent::Classic);
    ASSERT_TRUE(LocalizeSpriteScriptable::GetSprite(2).Ok());
    EXPECT_EQ((*LocalizeSpriteScriptable::GetSprite(2))->name(), "c2.png");
    LocalizeSpriteScriptable::SetCurrentEvent(TypeEvent::Halloween);
    EXPECT_EQ(LocalizeSpriteScriptable::currentEvent(), TypeEvent::Halloween);
    EXPECT_EQ((*LocalizeSpriteScriptable::GetSprite(2))->name(), "h2.png");
    EXPECT_FALSE(LocalizeSpriteScriptable::GetSprite(3).Ok());
    EXPECT_FALSE(LocalizeSpriteScriptable::GetSprite(-1).Ok());
}

TEST(ShippedEventSprites, EveryEventListNamesPicturesThatExist) {
    Engine::Resources::SetRoot(TestSupport::RepoRoot() / "data");
    LocalizeSpriteScriptable::Reload();
    const auto& table = LocalizeSpriteScriptable::Instance().spriteDicionary;
    // Asserted first because table.at below throws when the key is absent.
    ASSERT_EQ(table.count(TypeEvent::Classic), 1u);
    ASSERT_EQ(table.count(TypeEvent::Halloween), 1u);
    for (const auto& [event, list] : table) {
        EXPECT_EQ(list.sprites.size(), table.at(TypeEvent::Classic).sprites.size())
            << "same ids in every event";
        for (const auto& name : list.sprites)
            EXPECT_TRUE(std::filesystem::is_regular_file(TestSupport::RepoRoot() / "data" / name)) << name;
    }
    // The language settings' pictures are paths under the same data directory, so they get the
    // same check.
    for (const auto& data : LanguageSettingsScriptable::Instance().languageDatas)
        for (const auto& name : data.sprites)
            EXPECT_TRUE(std::filesystem::is_regular_file(TestSupport::RepoRoot() / "data" / name)) << name;
}

} // namespace
