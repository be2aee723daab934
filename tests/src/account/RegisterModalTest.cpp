// The form built from self-validating inputs: it sends the texts in list order only when every input is
// valid, shows the first invalid input's message otherwise, and follows each input's end of editing.
#include "src/account/RegisterModal.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/account/RegexInputField.h"
#include "tests/support/EarningFixture.h"

#include <gtest/gtest.h>

using namespace Tovaro::Account;

namespace {

// Builds a form of two self-validating inputs and checks what it hands over when the send button
// is pressed and what its alert shows. A subclass records the texts passed to the virtual send
// method instead of sending them. The fixture wires the alert and the inputs while the form is
// inactive, then activates it. The tests either set texts and press send, or play an end of
// editing on one input.
class SentForm : public RegisterModal {
public:
    std::vector<std::vector<std::string>> sent;
    void SendMenssage(const std::vector<std::string>& values) override { sent.push_back(values); }
};

class RegisterModalTest : public EarningFixture {
protected:
    void SetUp() override {
        EarningFixture::SetUp();
        root = Engine::CreateObject("Form");
        // Inactive until the alert and both inputs are in place, so that the form does not become
        // active with a half-filled list.
        root->SetActive(false);
        alert = Engine::CreateObject("Alert", root)->AddComponent<Engine::Text>();
        form = root->AddComponent<SentForm>();
        form->alertText = alert;
        // Each input has a message of its own, so the alert tells which one was refused. The order
        // here is the order of the list, and so of the texts sent.
        for (auto [name, pattern, message] :
             {std::tuple{"Cep", "^\\d{8}$", "cep?"}, std::tuple{"Name", "^.{1,10}$", "name?"}}) {
            Engine::SceneObject* o = Engine::CreateObject(name, root);
            o->AddComponent<Engine::InputField>();
            auto* rx = o->AddComponent<RegexInputField>();
            rx->regex = pattern;
            rx->notValidadeMenssage = message;
            inputs.push_back(rx);
            form->regexInputFields.emplace_back(rx);
        }
        root->SetActive(true);
    }
    void Type(int i, const std::string& text) {
        inputs[i]->inputField()->SetText(text);
        inputs[i]->inputField()->onEndEdit.Invoke(text);
    }
    Engine::SceneObject* root = nullptr;
    Engine::Text* alert = nullptr;
    SentForm* form = nullptr;
    std::vector<RegexInputField*> inputs;
};

TEST_F(RegisterModalTest, SendsTheTextsInListOrderOnlyWhenEveryInputIsValid) {
    struct Row {
        std::string cep, name;
        bool sent;
        std::string alert;
    };
    // With both texts empty the postal code's message shows, as it is first in the list. "Ana
    // Maria da Silva" has 18 characters, over the limit of 10.
    const Row rows[] = {
        {"", "", false, "cep?"},          {"1234567", "Ana", false, "cep?"},
        {"12345678", "", false, "name?"}, {"12345678", "Ana Maria da Silva", false, "name?"},
        {"12345678", "Ana", true, ""},
    };
    for (const Row& row : rows) {
        // One form serves all the rows, so what an earlier row sent or showed has to be cleared
        // first.
        form->sent.clear();
        alert->text = "";
        // The texts are set without an end of editing, so the button itself has to validate them.
        inputs[0]->inputField()->SetText(row.cep);
        inputs[1]->inputField()->SetText(row.name);
        form->SendMenssageEventButton();
        EXPECT_EQ(!form->sent.empty(), row.sent) << row.cep << " / " << row.name;
        EXPECT_EQ(alert->text, row.alert) << row.cep << " / " << row.name;
        if (row.sent) {
            EXPECT_EQ(form->sent[0], (std::vector<std::string>{row.cep, row.name}));
        }
    }
}

TEST_F(RegisterModalTest, EachEndOfEditingSetsOrClearsTheAlertAndClearFormEmptiesEveryInput) {
    Type(0, "123");
    EXPECT_EQ(alert->text, "cep?");
    // The eight digits make the input valid again, and its end of editing alone has to clear the
    // message; the button is not pressed.
    Type(0, "12345678");
    EXPECT_EQ(alert->text, "");
    // Added twice: still one entry in the list.
    form->AddRegexInputField(inputs[0]);
    EXPECT_EQ(form->regexInputFields.size(), 2u);
    // Both inputs are checked, though only the first was given a text here.
    form->ClearForm();
    EXPECT_EQ(inputs[0]->inputField()->text(), "");
    EXPECT_EQ(inputs[1]->inputField()->text(), "");
}

} // namespace
