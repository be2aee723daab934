// The kit's own labels read the kit's table by instance id in the device language, keeping their text when
// the table has nothing for them.
#include "kit/LocalizeText.h"

#include "engine/app/TestApplication.h"
#include "engine/device/ScriptedDevice.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// Gives each test a temporary resource root with a small text table, a device whose language can
// be set, and labels built by Label. A label picks its text when it is enabled, so a test sets the
// language first and then builds the label or enables it again. The resource root, the loaded
// table and the current device are shared by the whole process, so TearDown clears them for the
// tests that follow.
class LocalizeTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto root = TestSupport::FreshTempDir("kit-localize");
        std::filesystem::create_directories(root / "Kit");
        // The stream is a temporary, so the file is closed at the end of this statement, before
        // Reload reads it. The entry "odd" holds a number on purpose, to test a value that is not
        // text.
        std::ofstream(root / "Kit" / "Localization.json")
            << R"({"Portuguese": {"pause.title": "Pausado", "odd": 3}, "English": {"pause.title": "Paused"}})";
        Engine::Resources::SetRoot(root);
        Kit::View::KitLocalization::Reload();
        device = std::make_shared<Engine::ScriptedDevice>();
        Engine::Device::SetCurrent(device);
    }
    void TearDown() override {
        Engine::Device::SetCurrent(nullptr);
        Engine::Resources::SetRoot({});
        // Reloading after the root is cleared drops this test's table, which would otherwise stay
        // in memory.
        Kit::View::KitLocalization::Reload();
    }
    // A label as a kit screen lays it out: disabled while it is built, enabled when shown.
    Engine::Text* Label(const std::string& id, const std::string& text) {
        auto* o = Engine::CreateObject("Label");
        // Kept inactive until the text and the id are both set; an active object would enable the
        // component before it had its id.
        o->SetActive(false);
        auto* label = o->AddComponent<Engine::Text>();
        label->text = text;
        o->AddComponent<Kit::View::LocalizeText>()->instanceId = id;
        o->SetActive(true);
        return label;
    }
    Engine::TestApplication app;
    std::shared_ptr<Engine::ScriptedDevice> device;
};

TEST_F(LocalizeTextTest, EachLabelTakesItsInstanceIdsTextOrKeepsItsOwn) {
    struct Row {
        Engine::SystemLanguage language;
        const char* id;
        const char* expected;
    };
    // French has no section, and its label keeps "Default" rather than borrowing the English text.
    // A missing id and a value that is not a string end the same way.
    const Row rows[] = {
        {Engine::SystemLanguage::Portuguese, "pause.title", "Pausado"},
        {Engine::SystemLanguage::English, "pause.title", "Paused"},
        {Engine::SystemLanguage::French, "pause.title", "Default"},
        {Engine::SystemLanguage::Portuguese, "missing", "Default"},
        {Engine::SystemLanguage::Portuguese, "odd", "Default"},
    };
    for (const Row& row : rows) {
        device->language = row.language;
        EXPECT_EQ(Label(row.id, "Default")->text, row.expected)
            << Engine::SystemLanguageName(row.language) << " " << row.id;
    }
}

TEST_F(LocalizeTextTest, TheTextFollowsTheLanguageEachTimeTheLabelIsEnabled) {
    device->language = Engine::SystemLanguage::English;
    Engine::Text* label = Label("pause.title", "Default");
    EXPECT_EQ(label->text, "Paused");
    device->language = Engine::SystemLanguage::Portuguese;
    // Changing the device language does not by itself touch a label that is already shown;
    // switching it off and on makes it look its text up again.
    label->sceneObject()->SetActive(false);
    label->sceneObject()->SetActive(true);
    EXPECT_EQ(label->text, "Pausado");
}

} // namespace
