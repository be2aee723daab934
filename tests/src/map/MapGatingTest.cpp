// Points- and value-gated buttons, the how-to-play pages and the toggle/drop-down action components.
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "src/core/PrefsExtensions.h"
#include "src/localization/LocalizeSpriteScriptable.h"
#include "src/map/LockBtn.h"
#include "src/map/LockButton.h"
#include "src/wallet/ZarleData.h"
#include "src/widgets/DropdownEventChange.h"
#include "src/widgets/HowToPlay.h"
#include "src/widgets/InsertSprite.h"
#include "src/widgets/ToggleEventChange.h"
#include "tests/support/EarningFixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Tovaro::LockButton;
using TV = LockButton::TypeVariable;
using TC = LockButton::TypeCheck;

// Checks map and menu components that react to a stored value, a click or a changed control. The
// lock tests store a value, enable the object and read the button's state, since the gates are
// evaluated on enabling. The guide tests walk five pages and compare what is visible with the
// stored step. The remaining tests count the actions run by toggles and drop-downs, and check
// which component receives a seasonal picture. Preferences are the state these parts share, so
// each value is stored before the component that reads it is enabled.
struct LockCase {
    const char* name;
    TV variable;
    bool encrypt;
    TC check;
    float against;
    // Stored value; NaN for an absent entry.
    float stored;
    bool unlocked;
};

// Lets GoogleTest print a failing case by its name.
std::ostream& operator<<(std::ostream& out, const LockCase& c) {
    return out << c.name;
}

// EarningFixture already brings the test base class, so WithParamInterface adds the parameter
// alone.
class LockButtonTest : public EarningFixture, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockButtonTest, EnableLocksOrUnlocksByTheStoredValue) {
    const LockCase& c = GetParam();
    const char* key = "GateValue";
    // NaN is the one float that differs from itself, so this is false for an absent entry and
    // nothing is stored.
    if (c.stored == c.stored) {
        // Type and encryption have to match what the gate is told below, because it reads the
        // entry back in the same form.
        if (c.variable == TV::Float)
            c.encrypt ? Tovaro::PrefsExtensions::SetFloatEncrypty(key, c.stored)
                      : Engine::PlayerPrefs::SetFloat(key, c.stored);
        else
            c.encrypt ? Tovaro::PrefsExtensions::SetIntEncrypty(key, static_cast<int>(c.stored))
                      : Engine::PlayerPrefs::SetInt(key, static_cast<int>(c.stored));
    }
    auto* o = Engine::CreateObject("Gate");
    o->SetActive(false);
    auto* button = o->AddComponent<Engine::Button>();
    auto* gate = o->AddComponent<LockButton>();
    gate->lockIfPref = true;
    gate->prefsName = key;
    gate->isEncrypt = c.encrypt;
    gate->typeVariable = c.variable;
    gate->typeCheck = c.check;
    gate->valueCheck = c.against;
    // Counted apart from the button's state, to show how often each event runs and not just the
    // final result.
    int locks = 0, unlocks = 0;
    gate->lockEvent.Add([&] { ++locks; });
    gate->unlockEvent.Add([&] { ++unlocks; });
    o->SetActive(true);
    EXPECT_EQ(button->interactable, c.unlocked);
    // Creation unlocks first, then the enable step decides.
    EXPECT_EQ(locks, c.unlocked ? 0 : 1);
    EXPECT_EQ(unlocks, c.unlocked ? 2 : 1);
}

constexpr float absent = __builtin_nanf("");

// An absent entry reads as 0, so "less than 1" unlocks and "greater than 0" locks. The 5 and 3000
// rows sit on and beside the limit: 3000 passes greater_equal and 2999 does not. The float rows
// use 2.5 and 2.75, which a float holds exactly, so the equal check is reliable. Case names become
// part of the test names and so keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LockButtonTest,
    ::testing::Values(LockCase{"ge5_stored5", TV::Int, false, TC::greater_equal, 5, 5, true},
                      LockCase{"ge5_stored6", TV::Int, false, TC::greater_equal, 5, 6, true},
                      LockCase{"ge5_stored4", TV::Int, false, TC::greater_equal, 5, 4, false},
                      LockCase{"le5_stored5", TV::Int, false, TC::less_equal, 5, 5, true},
                      LockCase{"le5_stored6", TV::Int, false, TC::less_equal, 5, 6, false},
                      LockCase{"less_absent_reads0", TV::Int, false, TC::less, 1, absent, true},
                      LockCase{"greater_absent_reads0", TV::Int, true, TC::greater, 0, absent, false},
                      LockCase{"equal_float", TV::Float, false, TC::equal, 2.5f, 2.5f, true},
                      LockCase{"greater_float_encrypted", TV::Float, true, TC::greater, 2.5f, 2.75f, true},
                      LockCase{"ge3000_encrypted_2999", TV::Int, true, TC::greater_equal, 3000, 2999, false},
                      LockCase{"ge3000_encrypted_3000", TV::Int, true, TC::greater_equal, 3000, 3000, true}),
    [](const auto& info) { return std::string(info.param.name); });

// SetZarlePoints writes the entry that the gate reads with isEncrypt set. 120 passes the limit of
// 100; 99 fails it, but the button shows that only after being disabled and enabled again.
TEST_F(EarningFixture, LockButtonReadsTheBalanceThroughItsObfuscatedEntry) {
    Tovaro::Data::ZarleData::SetZarlePoints(120);
    auto* o = Engine::CreateObject("Gate");
    o->SetActive(false);
    auto* button = o->AddComponent<Engine::Button>();
    auto* gate = o->AddComponent<LockButton>();
    gate->lockIfPref = true;
    gate->prefsName = "ZarlePoints";
    gate->isEncrypt = true;
    gate->typeCheck = TC::greater_equal;
    gate->valueCheck = 100;
    o->SetActive(true);
    EXPECT_TRUE(button->interactable);
    Tovaro::Data::ZarleData::SetZarlePoints(99);
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_FALSE(button->interactable);
}

TEST_F(EarningFixture, LockButtonWithoutConditionStaysUnlocked) {
    auto* o = Engine::CreateObject("Gate");
    auto* button = o->AddComponent<Engine::Button>();
    // Switched off first, so that the check below proves the component itself turned the button
    // on.
    button->interactable = false;
    o->AddComponent<LockButton>();
    EXPECT_TRUE(button->interactable);
}

// The rows enclose the thresholds. The first button opens at exactly 3000, the second somewhere
// above 3000 and by 4999, and the last two above 4999 and by 6000.
TEST_F(EarningFixture, LockBtnUnlocksEachButtonAtItsThreshold) {
    struct Row {
        int balance;
        std::array<bool, 4> unlocked;
    };
    const Row rows[] = {{0, {false, false, false, false}},
                        {2999, {false, false, false, false}},
                        {3000, {true, false, false, false}},
                        {4999, {true, true, false, false}},
                        {6000, {true, true, true, true}}};
    auto* o = Engine::CreateObject("Shop");
    o->SetActive(false);
    auto* gates = o->AddComponent<Tovaro::LockBtn>();
    std::vector<Engine::Button*> buttons;
    std::vector<Engine::SceneObject*> icons;
    for (int i = 0; i < 4; ++i) {
        buttons.push_back(Engine::CreateObject("B" + std::to_string(i), o)->AddComponent<Engine::Button>());
        icons.push_back(Engine::CreateObject("Lock" + std::to_string(i), o));
        // Button and icon are matched by index, so both lists have to be filled in the same order.
        gates->lockBtn.emplace_back(buttons.back());
        gates->lockIcon.emplace_back(icons.back());
    }
    for (const Row& row : rows) {
        Tovaro::Data::ZarleData::SetZarlePoints(row.balance);
        // Enabling makes the component read the new balance. The object is switched off at the end
        // of each pass so that the next one enables it again.
        o->SetActive(true);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(buttons[i]->interactable, row.unlocked[i])
                << "balance " << row.balance << " button " << i;
            // The icon is the reverse of the button: visible while locked.
            EXPECT_EQ(icons[i]->activeSelf(), !row.unlocked[i]) << "balance " << row.balance << " icon " << i;
        }
        o->SetActive(false);
    }
}

class HowToPlayTest : public EarningFixture {
protected:
    void SetUp() override {
        EarningFixture::SetUp();
        auto* root = Engine::CreateObject("HowToPlay");
        guide = root->AddComponent<Tovaro::HowToPlay>();
        guide->modal = Engine::CreateObject("Modal", root);
        // Pointers to the guide's own references, so that the loop below can fill the ten separate
        // fields by index.
        Engine::Ref<Engine::SceneObject>* texts[] = {&guide->textStep1, &guide->textStep2, &guide->textStep3,
                                                     &guide->textStep4, &guide->textStep5};
        Engine::Ref<Engine::SceneObject>* images[] = {&guide->imageStep1, &guide->imageStep2,
                                                      &guide->imageStep3, &guide->imageStep4,
                                                      &guide->imageStep5};
        for (int i = 0; i < 5; ++i) {
            *texts[i] = Engine::CreateObject("Text" + std::to_string(i + 1), guide->modal.Get());
            *images[i] = Engine::CreateObject("Image" + std::to_string(i + 1), guide->modal.Get());
            pages[i] = {texts[i]->Get(), images[i]->Get()};
        }
        guide->previousButton = Engine::CreateObject("Previous", guide->modal.Get());
        guide->nextButton = Engine::CreateObject("Next", guide->modal.Get());
        // A leftover step from an earlier run, stored before the first frame, so that
        // StartWritesPageOne can see it replaced by 1.
        Engine::PlayerPrefs::SetInt("HowToPlayStep", 4);
        Frames(1);
    }
    // The one page shown (text and image together), 0 when the pages disagree.
    int Shown() const {
        // Zero also covers no page at all and two pages at once, so a check against a page number
        // proves that it is the single one visible. activeSelf is each object's own flag, which is
        // why this still works while the modal is closed.
        int shown = 0;
        for (int i = 0; i < 5; ++i) {
            bool t = pages[i].first->activeSelf(), im = pages[i].second->activeSelf();
            if (t != im)
                return 0;
            if (t) {
                if (shown)
                    return 0;
                shown = i + 1;
            }
        }
        return shown;
    }
    Tovaro::HowToPlay* guide = nullptr;
    std::pair<Engine::SceneObject*, Engine::SceneObject*> pages[5];
};

TEST_F(HowToPlayTest, StartWritesPageOne) {
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("HowToPlayStep"), 1);
}

// The Previous button is hidden on page 1 and Next on page 5, and the click methods also hold at
// those ends when called directly. The stored step follows the page on each move.
TEST_F(HowToPlayTest, NextAndPreviousWalkThePagesAndStopAtTheEnds) {
    guide->CloseModal();
    EXPECT_FALSE(guide->modal->activeSelf());
    guide->ShowModal();
    EXPECT_EQ(Shown(), 1);
    EXPECT_FALSE(guide->previousButton->activeSelf());
    EXPECT_TRUE(guide->nextButton->activeSelf());
    guide->PreviousClick();
    EXPECT_EQ(Shown(), 1) << "previous on page 1 does nothing";
    for (int page = 2; page <= 5; ++page) {
        guide->NextClick();
        EXPECT_EQ(Shown(), page);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("HowToPlayStep"), page);
        EXPECT_TRUE(guide->previousButton->activeSelf());
    }
    EXPECT_FALSE(guide->nextButton->activeSelf());
    guide->NextClick();
    EXPECT_EQ(Shown(), 5) << "next on page 5 does nothing";
    guide->PreviousClick();
    EXPECT_EQ(Shown(), 4);
    EXPECT_TRUE(guide->nextButton->activeSelf());
    // Three steps back from page 4 reach page 1.
    guide->PreviousClick();
    guide->PreviousClick();
    guide->PreviousClick();
    EXPECT_EQ(Shown(), 1);
    EXPECT_FALSE(guide->previousButton->activeSelf());
    // Moves to page 3, so that the reset on closing is a visible change.
    guide->NextClick();
    guide->NextClick();
    guide->CloseModal();
    EXPECT_EQ(Shown(), 1) << "closing resets to page 1";
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("HowToPlayStep"), 1);
}

TEST_F(EarningFixture, ToggleEventChangeRunsForTheInitialValueAndEveryChange) {
    auto* o = Engine::CreateObject("Sound");
    o->SetActive(false);
    auto* toggle = o->AddComponent<Engine::Toggle>();
    // Sets the start value silently, so the first true in the result comes from enabling the
    // component and not from the toggle. The two later entries come from the real changes.
    toggle->SetIsOnWithoutNotify(true);
    auto* events = o->AddComponent<Tovaro::ToggleEventChange>();
    std::vector<bool> seen;
    events->onValueChangeTrue.Add([&] { seen.push_back(true); });
    events->onValueChangeFalse.Add([&] { seen.push_back(false); });
    o->SetActive(true);
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

// The chosen value is the index into the actions. Value 2 runs the third action, 1 meets an empty
// entry, 3 is past the three-entry list and 0 runs the first, which gives {2, 0}. Enabling the
// component runs no action, unlike the toggle's.
TEST_F(EarningFixture, DropdownEventChangeRunsTheListedActionOnly) {
    auto* o = Engine::CreateObject("Language");
    o->SetActive(false);
    auto* dropdown = o->AddComponent<Engine::Dropdown>();
    dropdown->options = {"pt", "en", "es", "fr"};
    auto* events = o->AddComponent<Tovaro::DropdownEventChange>();
    std::vector<int> ran;
    events->events = {[&] { ran.push_back(0); }, nullptr, [&] { ran.push_back(2); }};
    o->SetActive(true);
    dropdown->SetValue(2);
    dropdown->SetValue(1); // an empty entry
    dropdown->SetValue(3); // past the list
    dropdown->SetValue(0);
    EXPECT_EQ(ran, (std::vector<int>{2, 0}));
}

// Three objects cover the choice: with both components the renderer gets the picture and the image
// stays empty, with an image alone the image gets it, and with id 9 the old picture is kept and
// the object is named in the log.
TEST_F(EarningFixture, InsertSpriteTakesTheSeasonalPictureOnTheRendererOrTheImage) {
    Engine::Resources::SetRoot(TestSupport::RepoRoot() / "data");
    // The table and the pictures have separate roots, and both must be set before the table is
    // reloaded.
    Engine::Sprite::SetDataRoot((TestSupport::RepoRoot() / "data").string());
    Tovaro::Localization::LocalizeSpriteScriptable::Reload();
    Tovaro::Localization::LocalizeSpriteScriptable::SetCurrentEvent(
        Tovaro::Localization::TypeEvent::Halloween);
    auto* world = Engine::CreateObject("World");
    auto* renderer = world->AddComponent<Engine::SpriteRenderer>();
    auto* image = world->AddComponent<Engine::Image>();
    // The id is set after the component was added to an active object; this works because the
    // picture is inserted in the first frame, run by Frames(1) below.
    world->AddComponent<Tovaro::InsertSprite>()->id = 1;
    auto* ui = Engine::CreateObject("Ui");
    auto* uiImage = ui->AddComponent<Engine::Image>();
    ui->AddComponent<Tovaro::InsertSprite>()->id = 2;
    auto* bad = Engine::CreateObject("Bad");
    auto own = Engine::Sprite::FromPixels("own", 1, 1, {1, 2, 3, 255});
    auto* badImage = bad->AddComponent<Engine::Image>();
    badImage->sprite = own;
    bad->AddComponent<Tovaro::InsertSprite>()->id = 9;
    // Starts before the frame in which the bad id is reported.
    Engine::LogCapture log;
    Frames(1);
    ASSERT_TRUE(renderer->sprite);
    EXPECT_EQ(renderer->sprite, *Tovaro::Localization::LocalizeSpriteScriptable::GetSprite(1));
    EXPECT_FALSE(image->sprite) << "the renderer wins over the image";
    ASSERT_TRUE(uiImage->sprite);
    EXPECT_EQ(uiImage->sprite, *Tovaro::Localization::LocalizeSpriteScriptable::GetSprite(2));
    EXPECT_EQ(badImage->sprite, own) << "an id outside the table keeps the picture";
    EXPECT_TRUE(log.HasFragment("InsertSprite on \"Bad\""));
    // The event choice is shared state, so it goes back to Classic for the tests that follow.
    Tovaro::Localization::LocalizeSpriteScriptable::SetCurrentEvent(Tovaro::Localization::TypeEvent::Classic);
}

} // namespace
