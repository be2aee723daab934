/*
 * Checks an input field through simulated clicks, typing and key presses on a real canvas. A click
 * gives the field focus, typed text passes its content type's filter and character limit, and the
 * callbacks record each change, submit and end of editing. The shown text is kept apart from the
 * stored value, which matters for passwords.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "tests/engine/support/PresentFixture.h"

using namespace Engine;

namespace {

struct Fixture {
    // Declared before the fixture: tearing the scene down ends editing, which still reports to them.
    std::vector<std::string> changed, ended, submitted;
    TestSupport::PresentFixture f;
    InputField* field = nullptr;

    // A limit of 0 means no limit. The callbacks are attached after loading, so the lists hold
    // only what the test itself causes.
    explicit Fixture(ContentType type = ContentType::Standard, int limit = 0) {
        f.Load([&](Scene& scene) {
            Canvas* canvas = UiFactory::CreateCanvas(scene, "Canvas");
            field = UiFactory::CreateInputField(canvas->sceneObject(), "Field", "Your name", type);
            field->characterLimit = limit;
        });
        field->onValueChanged += [this](std::string s) { changed.push_back(s); };
        field->onEndEdit += [this](std::string s) { ended.push_back(s); };
        field->onSubmit += [this](std::string s) { submitted.push_back(s); };
    }
    // The point has to lie on the field for the click to give it focus.
    void Focus() { f.Click({180, 320}); }
};

} // namespace

TEST(InputFieldTest, ContentTypesFilterWhatIsTyped) {
    // Number types keep a minus only at the start, and decimals only the first dot. Names lose
    // digits, leading spaces and doubled spaces, and get a capital after a space but not after a
    // hyphen. E-mail addresses keep a single @.
    struct Row {
        ContentType type;
        const char* typed;
        const char* expected;
    } rows[] = {
        {ContentType::Standard, "Olá <b>mundo</b>", "Olá <b>mundo</b>"},
        {ContentType::IntegerNumber, "-12-3a4", "-1234"},
        {ContentType::DecimalNumber, "-3.1.4,1x", "-3.141"},
        {ContentType::Pin, "12ab34", "1234"},
        {ContentType::Alphanumeric, "ab-c_1 2", "abc12"},
        {ContentType::Name, " joão  da-silva's9", "João Da-silva's"},
        {ContentType::EmailAddress, "ana@x@y.com (b)", "ana@xy.comb"},
        {ContentType::Password, "s3cr et", "s3cr et"},
    };
    for (const Row& row : rows) {
        Fixture x(row.type);
        x.Focus();
        x.f.Type(row.typed);
        EXPECT_EQ(x.field->text(), row.expected) << "typed: " << row.typed;
    }
}

TEST(InputFieldTest, TypingBackspacePasteAndTheLimitCountCharactersNotBytes) {
    Fixture x(ContentType::Standard, 5);
    x.Focus();
    EXPECT_TRUE(x.field->isFocused());
    EXPECT_FALSE(x.field->placeholder->sceneObject()->activeSelf());
    // Two characters in four bytes, so Backspace must remove the whole two-byte é.
    x.f.Type("ãé");
    x.f.Press(Key::Backspace);
    EXPECT_EQ(x.field->text(), "ã");
    // The field holds one character, so only four of the pasted ones fit.
    Input::SetClipboard("bc\ndefgh");
    x.f.Press(Key::Paste);
    EXPECT_EQ(x.field->text(), "ãbc d"); // the line break became a space; cut at five characters
    EXPECT_EQ(x.field->textComponent->text, "ãbc d");
    // Each typed text or paste reports one change, not one per character.
    EXPECT_EQ(x.changed, (std::vector<std::string>{"ãé", "ã", "ãbc d"}));
    x.f.Type("zz");
    EXPECT_EQ(x.changed.size(), 3u); // full: nothing changes
    x.field->SetText("1234567");
    EXPECT_EQ(x.field->text(), "12345");
}

TEST(InputFieldTest, ReturnSubmitsAndEndsEditingClickingElsewhereEndsEditing) {
    Fixture x;
    x.Focus();
    x.f.Type("ok");
    x.f.Press(Key::Return);
    EXPECT_EQ(x.submitted, std::vector<std::string>{"ok"});
    EXPECT_EQ(x.ended, std::vector<std::string>{"ok"});
    EXPECT_FALSE(x.field->isFocused());
    x.f.Type("ignored");
    EXPECT_EQ(x.field->text(), "ok");

    x.Focus();
    // Leaving the field ends editing but doesn't submit, so only the ended list grows.
    x.f.Click({5, 5}); // empty canvas
    EXPECT_EQ(x.ended.size(), 2u);
    EXPECT_EQ(x.submitted.size(), 1u);
}

TEST(InputFieldTest, ReadOnlyAndPasswordFields) {
    Fixture ro;
    ro.field->SetText("fixed");
    // This blocks typing and deleting by the user; the text was set from code beforehand.
    ro.field->readOnly = true;
    ro.Focus();
    ro.f.Type("x");
    ro.f.Press(Key::Backspace);
    EXPECT_EQ(ro.field->text(), "fixed");

    Fixture pw(ContentType::Password);
    pw.Focus();
    pw.f.Type("abç");
    EXPECT_EQ(pw.field->text(), "abç");
    // Three characters take four bytes here, so the mask must count characters. Only the display
    // is masked, while text() returns the real value.
    EXPECT_EQ(pw.field->textComponent->text, "***");
}
