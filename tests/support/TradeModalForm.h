// A Pix trade modal as a scene composes it, for the tests: its five inputs with the account rules, the four
// key inputs with the shipped catalogue's patterns, the key-type drop-down, the alert and the amount label.
#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/account/FormInputs.h"
#include "src/account/RegexInputField.h"
#include "src/redeem/PixTradeModal.h"
#include "src/redeem/RedeemCatalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace TestSupport {

// Builds a working PixTradeModal from code and keeps pointers to the parts a test reads or fills.
// Make assembles the objects under one inactive holder, connects them to the modal and then
// activates it; afterwards a test picks a field with Input or Key and fills it with Type. The
// pointers own nothing, so the form is usable only while its scene objects exist.
struct TradeModalForm {
    Tovaro::Pix::PixTradeModal* modal = nullptr;
    Engine::Dropdown* dropdown = nullptr;
    Engine::Text* alert = nullptr;
    Engine::Text* value = nullptr;

    // The index follows the order in Make: 0 name, 1 e-mail, 2 postal code, 3 state, 4 phone. An
    // index past the end throws.
    Engine::InputField* Input(size_t i) const { return modal->regexInputFields.at(i).Get()->inputField(); }
    Engine::InputField* Key(size_t type) const { return modal->dropdownOptions.at(type).Get()->inputField(); }

    // Types the text and ends the edit, as a player does: the input's rewrite runs.
    static void Type(Engine::InputField* field, const std::string& text) {
        // The text is set first, so listeners of onEndEdit find the field already holding it.
        field->SetText(text);
        field->onEndEdit.Invoke(text);
    }

    static TradeModalForm Make() {
        TradeModalForm form;
        Engine::SceneObject* holder = Engine::CreateObject("Trade");
        // Inactive until the references below are assigned, so that activation meets a complete
        // modal.
        holder->SetActive(false);
        auto* modal = holder->AddComponent<Tovaro::Pix::PixTradeModal>();
        auto input = [holder](const std::string& name, const char* rules) {
            Engine::SceneObject* o = Engine::CreateObject(name, holder);
            o->AddComponent<Engine::InputField>();
            auto* rx = o->AddComponent<Tovaro::Account::RegexInputField>();
            // Null rules leave the input bare; the key inputs use this because the catalogue
            // supplies their patterns.
            if (rules)
                Tovaro::Account::FormInputs::Apply(*rx, rules);
            return rx;
        };
        // The order is what Input(i) relies on, so inserting an input in the middle shifts the
        // indexes tests use.
        for (auto [name, rules] :
             {std::pair{"Name", "fullName"}, std::pair{"Email", "email"}, std::pair{"Cep", "postalCode"},
              std::pair{"State", "stateCode"}, std::pair{"Phone", "phoneBR"}})
            modal->regexInputFields.emplace_back(input(name, rules));
        auto catalogue = Tovaro::Pix::RedeemCatalogue::Load();
        EXPECT_TRUE(catalogue) << catalogue.ErrorText();
        // Inputs are added in catalogue order, and that position is the index Key takes.
        for (const auto& key : catalogue->pixKeys) {
            auto* rx = input("Key" + key.type, nullptr);
            key.ApplyTo(*rx);
            modal->dropdownOptions.emplace_back(rx);
        }
        form.dropdown = Engine::CreateObject("KeyType", holder)->AddComponent<Engine::Dropdown>();
        // These labels are a fixed list and do not come from the catalogue, so Key(i) belongs to
        // label i only while the catalogue lists its keys in the same order.
        form.dropdown->options = {"CPF/CNPJ", "E-mail", "Phone", "Random"};
        modal->dropdown = form.dropdown;
        form.alert = Engine::CreateObject("Alert", holder)->AddComponent<Engine::Text>();
        modal->alertText = form.alert;
        form.value = Engine::CreateObject("Value", holder)->AddComponent<Engine::Text>();
        modal->valueText = form.value;
        // The holder doubles as the modal's window object, so hiding that window also hides the
        // inputs, which are its children.
        modal->modal = holder;
        holder->SetActive(true);
        form.modal = modal;
        return form;
    }
};

} // namespace TestSupport
