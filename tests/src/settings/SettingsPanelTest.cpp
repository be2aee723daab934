// The settings rows: kept by order, replaced by name, refused without an action; the panel lays out the
// rows it finds when it opens, refreshes them after a click, and the sound switch silences the kit.
#include "src/settings/SettingsPanel.h"
#include "engine/audio/AudioOutput.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "kit/KitParts.h"
#include "kit/KitPrefKeys.h"
#include "src/settings/OwnSettings.h"
#include "src/settings/SettingsEntries.h"
#include "tests/support/EarningFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Tovaro::Settings;

// The label is captured by value, so the row keeps a fixed text. The default action is an empty
// function and not null, because an entry without an action is refused.
SettingsEntry Entry(
    std::string name, int order, std::string label, std::function<void()> onClick = [] {}) {
    return {std::move(name), order, [label] { return label; }, std::move(onClick)};
}

// Keeps the order of SettingsEntries::All, so a comparison checks the sorting as well as the
// content.
std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const SettingsEntry& e : SettingsEntries::All())
        names.push_back(e.name);
    return names;
}

// The list of entries is shared by the whole process while the panel is made anew for each test,
// so the list is cleared both before and after.
class SettingsPanelTest : public EarningFixture {
protected:
    void SetUp() override {
        EarningFixture::SetUp();
        SettingsEntries::Clear();
        holder = Engine::CreateObject("SettingsPanel");
        holder->AddComponent<Engine::Canvas>();
        panel = holder->AddComponent<SettingsPanel>();
        panel->version = [] { return "v1.2.3.4/05"; };
        // The panel starts closed, so that Open is what shows it and builds its rows.
        holder->SetActive(false);
    }
    void TearDown() override {
        SettingsEntries::Clear();
        EarningFixture::TearDown();
    }
    std::string Shown(const char* row) {
        Engine::SceneObject* o = holder->Find("Image") ? holder->Find("Image")->Find(row) : nullptr;
        auto* text = o ? o->GetComponentInChildren<Engine::Text>(true) : nullptr;
        return text ? text->text : "<none>";
    }
    Engine::SceneObject* holder = nullptr;
    SettingsPanel* panel = nullptr;
};

// Notes the clip names in place of playing them, so a test can count what would have been heard.
struct Recorder : Engine::AudioOutput {
    std::vector<std::string> played;
    void PlayOneShot(const std::string& clip) override { played.push_back(clip); }
};

} // namespace

TEST_F(SettingsPanelTest, EntriesGoByOrderThenByArrivalAndANameIsReplaced) {
    EXPECT_TRUE(SettingsEntries::Add(Entry("Invite", 50, "Invite code")));
    EXPECT_TRUE(SettingsEntries::Add(Entry("Language", 10, "Language")));
    EXPECT_TRUE(SettingsEntries::Add(Entry("Tournaments", 50, "Tournaments")));
    // The second "Invite" takes the place of the first. Had it been added as a new arrival, it
    // would come after "Tournaments", which has the same order of 50.
    EXPECT_TRUE(SettingsEntries::Add(Entry("Invite", 50, "Invite a friend")));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Language", "Invite", "Tournaments"}));
    // Index 1 is "Invite", behind "Language" with its order of 10; the label is the one added
    // last.
    EXPECT_EQ(SettingsEntries::All()[1].label(), "Invite a friend");
    SettingsEntries::Remove("Language");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Invite", "Tournaments"}));
}

TEST_F(SettingsPanelTest, AnEntryWithoutNameLabelOrActionIsRefused) {
    // Must exist before the calls below, since each refusal is expected to log exactly one line.
    Engine::LogCapture log;
    EXPECT_FALSE(SettingsEntries::Add({"", 1, [] { return "x"; }, [] {}}));
    EXPECT_FALSE(SettingsEntries::Add({"NoLabel", 1, nullptr, [] {}}));
    EXPECT_FALSE(SettingsEntries::Add({"NoAction", 1, [] { return "x"; }, nullptr}));
    EXPECT_TRUE(SettingsEntries::All().empty());
    EXPECT_EQ(log.Lines().size(), 3u);
}

TEST_F(SettingsPanelTest, TheOpenedPanelShowsTheRowsAddedUntilThenAndRefreshesAfterAClick) {
    int clicks = 0;
    // The label reads the counter by reference each time it is asked, so the shown text changes
    // only if the panel asks again after a click.
    SettingsEntries::Add(
        {"Counter", 10, [&clicks] { return "Clicked " + std::to_string(clicks); }, [&clicks] { ++clicks; }});
    panel->Open();
    Frames(1);
    ASSERT_TRUE(holder->activeSelf());
    EXPECT_EQ(Shown("Counter"), "Clicked 0");
    EXPECT_EQ(Shown("Redeem"), "<none>");
    // Searches within the text, as the row may put other words around the version.
    EXPECT_NE(Shown("Version").find("v1.2.3.4/05"), std::string::npos);

    holder->Find("Image")->Find("Counter")->GetComponent<Engine::Button>()->onClick.Invoke();
    // The action has run once; the next check needs the panel to have read the label again after
    // it, with no frame in between.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Shown("Counter"), "Clicked 1");

    // A feature composed later adds its row; the panel has it the next time it opens, once.
    SettingsEntries::Add(Entry("Redeem", 20, "Redeem points"));
    panel->Close();
    EXPECT_FALSE(holder->activeSelf());
    panel->Open();
    Frames(1);
    EXPECT_EQ(Shown("Redeem"), "Redeem points");
    int counters = 0;
    // Adds 1 for each child named "Counter". Rows left over from the first opening would make it
    // 2.
    for (Engine::SceneObject* child : holder->Find("Image")->Children())
        counters += child->name == "Counter";
    EXPECT_EQ(counters, 1);
}

TEST_F(SettingsPanelTest, TheSoundSwitchIsSavedAndSilencesTheKitsSounds) {
    AddOwnEntries([] {});
    auto recorder = std::make_unique<Recorder>();
    // Install takes ownership, so this plain pointer is kept for reading. It must not be used once
    // another output is installed.
    Recorder* heard = recorder.get();
    Engine::AudioOutput::Install(std::move(recorder));
    auto* sounds = Engine::CreateObject("Sounds")->AddComponent<Kit::View::SoundBase>();

    sounds->PlayOneShot("complete1");
    EXPECT_EQ(heard->played.size(), 1u);
    FlipSwitch(Kit::KitPrefKeys::Sound);
    // The fallback is 1, so reading 0 proves that the switch saved a value.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Kit::KitPrefKeys::Sound, 1), 0);
    sounds->PlayOneShot("complete2");
    // The count stays at 1: "complete2" did not reach the output.
    EXPECT_EQ(heard->played.size(), 1u) << "sound is off";
    FlipSwitch(Kit::KitPrefKeys::Sound);
    sounds->PlayOneShot("noMatch");
    // After the second flip "noMatch" is heard again, which makes two clips with "complete1".
    EXPECT_EQ(heard->played.size(), 2u);

    FlipSwitch(Kit::KitPrefKeys::Music);
    EXPECT_FALSE(SwitchOn(Kit::KitPrefKeys::Music));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Language", "Sound", "Music", "HowToPlay"}));
    // Removes the recorder so that later tests do not write to it; this comes after the last use
    // of the pointer.
    Engine::AudioOutput::Install(nullptr);
}
