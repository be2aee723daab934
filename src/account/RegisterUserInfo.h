// The registration: a form of name, e-mail twice, birth date and gender, a confirmation panel that shows it
// back, and the success panel once the server took it; the map's settings and animation buttons hide while
// any of the three is open.
#pragma once

#include "engine/record/Record.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/net/URLId.h"

#include <optional>
#include <string>
#include <tuple>

namespace Engine {
class Dropdown;
class InputField;
class SceneObject;
class Text;
} // namespace Engine

namespace Tovaro::Account {

class ConfirmationDataModal;
class RegexInputField;

class RegisterUserInfo : public Engine::Component {
public:
    struct User {
        std::string name, email, cep, birthdate, gender;

        static constexpr std::string_view FullName = "RegisterUserInfo+User";
        static constexpr auto Fields() {
            return std::make_tuple(
                Engine::MakeField("name", &User::name), Engine::MakeField("email", &User::email),
                Engine::MakeField("cep", &User::cep), Engine::MakeField("birthdate", &User::birthdate),
                Engine::MakeField("gender", &User::gender));
        }
    };

    // The form has no postal-code input: this is what every registration carries.
    static constexpr const char* kNoCep = "00000000";

    Engine::Ref<Engine::SceneObject> modal, modalSuccess, alert, settingsButton, animationButton;
    Engine::Ref<ConfirmationDataModal> modalConfirmation;
    Engine::Ref<Engine::Text> alertText;
    Engine::Ref<Engine::InputField> name, email, emailConfirmation;
    Engine::Ref<RegexInputField> date;
    // Option 0 stands for "F", option 1 for "M".
    Engine::Ref<Engine::Dropdown> gender;
    LocalizeURL::URLId urlUserRegister{"UserRegister"};
    std::optional<User> user;

    void OnEnable() override;
    // The request's routine ends with the object: nothing is on its way any more.
    void OnDisable() override { sending = false; }

    void ShowModal();
    void DisplayDataConfirmation();
    void EditInfosAgain();
    void SubmitForm();
    void CloseModal();
    void CloseModalSucces();
    void CleanForm();

    // Whether a registration request is on its way (a second confirm meanwhile sends nothing).
    bool Sending() const { return sending; }

private:
    Engine::Routine Send(User sent);
    void OnRegistered(const User& sent);
    std::string Gender() const;

    bool sending = false;
};

} // namespace Tovaro::Account
