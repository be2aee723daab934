/*
 * Reads the redemption catalogue from its JSON resource and hands one Pix key type's rules to an
 * input field. Load fills a local catalogue section by section and returns it only after the last
 * section has been read, so the caller receives either the full set or an error text. Each entry
 * it puts in pixKeys can later be passed to a field through ApplyTo.
 */
#include "src/redeem/RedeemCatalogue.h"

#include "engine/resources/Resources.h"
#include "src/account/RegexInputField.h"
#include "src/redeem/UserPix.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Tovaro::Pix {

namespace {

constexpr const char* kFile = "Redeem/Catalogue";

} // namespace

void PixKeyInput::ApplyTo(Account::RegexInputField& field) const {
    field.regex = settings.regex;
    field.canNullOrEmpty = settings.canNullOrEmpty;
    field.replaceTexts = settings.replaceTexts;
    field.replaceType = settings.replaceType;
    field.pattern = settings.pattern;
    field.replacement = settings.replacement;
    field.notValidadeMenssage = message;
}

Engine::Result<RedeemCatalogue> RedeemCatalogue::Load() {
    using Out = Engine::Result<RedeemCatalogue>;
    auto json = Engine::Resources::LoadJson(kFile);
    if (!json)
        return Out::Fail(json.ErrorText());
    RedeemCatalogue catalogue;
    try {
        for (const auto& amount : json->at("amounts"))
            catalogue.amounts.push_back(amount.get<std::int32_t>());
        // Only textId may be missing and then becomes -1; a product without id, name or points
        // throws and ends the whole load in the catch below.
        for (const auto& p : json->at("products"))
            catalogue.products.push_back({p.at("id").get<int>(), p.at("name").get<std::string>(),
                                          p.at("points").get<std::int32_t>(), p.value("textId", -1)});
        const auto& keys = json->at("pixKeys");
        // One input per key type, in the key types' order, so a dropdown index names its input.
        for (int i = 0; i < kKeyPixCount; ++i) {
            const std::string want(KeyPixName(static_cast<KeyPix>(i)));
            // The first entry of the wanted type counts and a later duplicate is ignored; an entry
            // without a type reads as an empty string and matches none.
            auto found = std::find_if(keys.begin(), keys.end(),
                                      [&](const auto& k) { return k.value("type", "") == want; });
            if (found == keys.end())
                return Out::Fail(std::string(kFile) + ": no Pix key input of type " + want);
            PixKeyInput input;
            input.type = want;
            input.settings.regex = found->at("pattern").template get<std::string>();
            // Without a rewrite block replaceType, pattern and replacement keep the defaults of
            // RegexInputSettings.
            if (found->contains("rewrite")) {
                input.settings.replaceType = Account::ReplaceType::Simple;
                input.settings.pattern = (*found)["rewrite"].at("pattern").template get<std::string>();
                input.settings.replacement =
                    (*found)["rewrite"].at("replacement").template get<std::string>();
            }
            input.message = found->value("message", "");
            catalogue.pixKeys.push_back(std::move(input));
        }
    } catch (const nlohmann::json::exception& e) {
        return Out::Fail(std::string(kFile) + ": " + e.what());
    }
    return catalogue;
}

} // namespace Tovaro::Pix
