// The self-validating input on a real text input: the rewrite at the end of editing, the events it raises,
// and a pattern from data that does not compile: one error naming the input, which is then never valid.
#include "src/account/RegexInputField.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "tests/support/EarningFixture.h"

#include <gtest/gtest.h>

using namespace Tovaro::Account;

namespace {

// Puts the self-validating input on a real text input, feeds it finished edits and counts the
// valid and invalid events it raises. Make builds the pair and subscribes the counters, the test
// then sets the rules on the component, and EndEdit sets a text and raises the end of editing. The
// captured log shows what a failure writes, beside what it raises.
class RegexInputFieldTest : public EarningFixture {
protected:
    RegexInputField* Make(const std::string& name) {
        Engine::SceneObject* o = Engine::CreateObject(name);
        field = o->AddComponent<Engine::InputField>();
        auto* rx = o->AddComponent<RegexInputField>();
        rx->onValidateSucess.Add([this] { ++valid; });
        rx->onValidateNotSucess.Add([this] { ++invalid; });
        return rx;
    }
    void EndEdit(const std::string& text) {
        field->SetText(text);
        field->onEndEdit.Invoke(text);
    }
    Engine::InputField* field = nullptr;
    int valid = 0, invalid = 0;
    Engine::LogCapture log;
};

TEST_F(RegexInputFieldTest, EndOfEditingRewritesThenValidatesAndRaisesOneEvent) {
    RegexInputField* rx = Make("BirthDate");
    rx->regex = "^\\d{2}/\\d{2}/\\d{4}$";
    rx->replaceType = ReplaceType::Length;
    // The entry applies to texts of eight characters: 01022000 splits into 01, 02 and 2000, and
    // only the rewritten text fits the pattern above.
    rx->replaceTexts = {{8, "$1/$2/$3", "^(\\d{2})(\\d{2})(\\d{4})$"}};
    EndEdit("01022000");
    EXPECT_EQ(field->text(), "01/02/2000");
    EXPECT_EQ(valid, 1);
    // Seven characters match no entry, so the text is left as typed and then fails the pattern for
    // want of slashes.
    EndEdit("0102200");
    EXPECT_EQ(field->text(), "0102200");
    EXPECT_EQ(invalid, 1);
    EXPECT_FALSE(rx->IsValidade());
}

TEST_F(RegexInputFieldTest, APatternThatDoesNotCompileIsLoggedOnceAndNeverValid) {
    RegexInputField* rx = Make("PixKey");
    rx->regex = "^(\\d+$";
    rx->canNullOrEmpty = true;
    // Two edits must raise two invalid events but log one error. The empty text fails as well,
    // although it is allowed, because there is no pattern to match it.
    EndEdit("123");
    EndEdit("");
    EXPECT_FALSE(rx->IsValidade());
    EXPECT_EQ(valid, 0);
    EXPECT_EQ(invalid, 2);
    size_t errors = 0;
    for (const auto& line : log.Lines())
        if (line.level == Engine::LogLevel::Error && line.text.find("'PixKey'") != std::string::npos)
            ++errors;
    EXPECT_EQ(errors, 1u);
}

TEST_F(RegexInputFieldTest, AFailedMatchIsLoggedWithoutTheText) {
    RegexInputField* rx = Make("Name");
    rx->regex = "^.+$";
    // The byte C3 opens a two-byte character and 28 cannot continue it, so the match itself fails;
    // the log may give that reason but not the text.
    EndEdit("Ana\xC3\x28Secret");
    EXPECT_EQ(invalid, 1);
    EXPECT_TRUE(log.HasFragment("not valid UTF-8"));
    EXPECT_FALSE(log.HasFragment("Secret"));
}

} // namespace
