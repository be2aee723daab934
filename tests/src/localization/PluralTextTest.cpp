// Counted and fallback texts: the form for each count in both shipped languages, and the code's English text
// where no language file has the id.
#include "src/localization/PluralText.h"
#include "engine/device/ScriptedDevice.h"
#include "engine/resources/Resources.h"
#include "src/localization/LanguageManager.h"
#include "src/localization/LanguageSettingsScriptable.h"
#include "src/localization/LocalizedText.h"
#include "src/localization/LookTexts.h"
#include "tests/support/ShippedTexts.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

using namespace Tovaro::Localization;

// Checks texts that depend on a count, and the English text in the code that stands in when no
// language data is loaded. Each row names a language, a text, a count and the string expected on
// screen; the fixture loads the shipped texts for that language, and Count picks the form and
// fills in the number. The plain tests below cover the word without its number, the pattern rules
// and the fallback. They change the global device and resource root themselves, so they also put
// them back.
struct Row {
    Engine::SystemLanguage language;
    LookText text;
    long long count;
    const char* shown;
};

// GoogleTest finds this by argument-dependent lookup, so it stays in Row's namespace. A failing
// row then prints its text id, count and expected string.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.text.id << " x" << row.count << " -> " << row.shown;
}

// The shipped files, on a device set to each language.
class PluralText : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override { device = TestSupport::UseShippedTexts(GetParam().language); }
    void TearDown() override { Engine::Device::SetCurrent(nullptr); }
    std::shared_ptr<Engine::ScriptedDevice> device;
};

} // namespace

TEST_P(PluralText, TheCountPicksTheFormAndFillsTheNumber) {
    const Row& row = GetParam();
    EXPECT_EQ(Count(row.text, row.count), row.shown);
}

// In both languages 1 takes the first form and 0 takes the plural, as in "0 lives" and "0 vidas".
INSTANTIATE_TEST_SUITE_P(
    Shipped, PluralText,
    ::testing::Values(Row{Engine::SystemLanguage::English, LookTexts::Lives, 1, "1 life"},
                      Row{Engine::SystemLanguage::English, LookTexts::Lives, 2, "2 lives"},
                      Row{Engine::SystemLanguage::English, LookTexts::Lives, 0, "0 lives"},
                      Row{Engine::SystemLanguage::English, LookTexts::Gems, 1, "1 gem"},
                      Row{Engine::SystemLanguage::English, LookTexts::Moves, 12, "12 moves"},
                      Row{Engine::SystemLanguage::Portuguese, LookTexts::Lives, 1, "1 vida"},
                      Row{Engine::SystemLanguage::Portuguese, LookTexts::Lives, 5, "5 vidas"},
                      Row{Engine::SystemLanguage::Portuguese, LookTexts::Lives, 0, "0 vidas"},
                      Row{Engine::SystemLanguage::Portuguese, LookTexts::Seconds, 1, "1 segundo"},
                      Row{Engine::SystemLanguage::Portuguese, LookTexts::Gems, 20, "20 gemas"}));

// A bar separates the singular from the plural, and a form is returned with its spaces: " move|
// moves" with 1 gives " move". CountWord gives the word without the number, "movimento" for 1 and
// "movimentos" for 7.
TEST(PluralWord, TheWordAloneAgreesWithTheNumber) {
    EXPECT_EQ(PickPlural(" move| moves", 1, Engine::SystemLanguage::English), " move");
    auto device = std::make_shared<Engine::ScriptedDevice>();
    device->language = Engine::SystemLanguage::Portuguese;
    Engine::Device::SetCurrent(device);
    Engine::Resources::SetRoot(TestSupport::RepoRoot() / "data");
    LanguageSettingsScriptable::Reload();
    LanguageManager::ReloadLanguages();
    EXPECT_EQ(CountWord(LookTexts::Moves, 1), "movimento");
    EXPECT_EQ(CountWord(LookTexts::Moves, 7), "movimentos");
    Engine::Device::SetCurrent(nullptr);
}

// Without a bar the one form is used even for 3. With two forms, 2 picks the second and fills both
// placeholders, giving "2/2 oks".
TEST(PickPlural, OneFormServesEveryCountAndEveryPlaceholderIsFilled) {
    EXPECT_EQ(PickPlural("{0} x", 3, Engine::SystemLanguage::English), "3 x");
    EXPECT_EQ(PickPlural("{0}/{0} ok|{0}/{0} oks", 2, Engine::SystemLanguage::English), "2/2 oks");
}

// An empty directory as root leaves the manager without languages, so the texts come from the
// LookTexts constants. Plural choice and placeholders work there too: the arguments 3 and 4 fill
// the level numbers in order.
TEST(TextOr, TheCodesEnglishStandsInWhereNoFileHasTheText) {
    const auto empty = TestSupport::FreshTempDir("nolanguages");
    Engine::Resources::SetRoot(empty);
    LanguageManager::ReloadLanguages();
    EXPECT_EQ(Text(LookTexts::NotEnoughGems), "Not enough gems");
    EXPECT_EQ(Count(LookTexts::Lives, 1), "1 life");
    EXPECT_EQ(Text(LookTexts::LockedLevel, {3, 4}), "Win level 3 to open level 4.");
    // Root and languages are restored together; otherwise later tests would run with the empty
    // set.
    Engine::Resources::SetRoot(TestSupport::RepoRoot() / "data");
    LanguageManager::ReloadLanguages();
}
