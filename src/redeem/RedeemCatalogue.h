// The game's view of data/Redeem/Catalogue.json, the price list the server loads too: the amounts the menu
// offers, the products and the Pix key inputs' patterns. The server checks every value again.
#pragma once

#include "engine/core/Result.h"
#include "src/account/RegexInputRules.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tovaro::Account {
class RegexInputField;
}

namespace Tovaro::Pix {

struct CatalogueProduct {
    int id = 0;
    std::string name;
    std::int32_t points = 0;
    int textId = -1; // the name's text id in the language files; -1: the name as written
};

struct PixKeyInput {
    std::string type; // the key type's name
    Account::RegexInputSettings settings;
    std::string message;

    // Gives a key input this type's pattern, rewrite and message.
    void ApplyTo(Account::RegexInputField& field) const;
};

struct RedeemCatalogue {
    std::vector<std::int32_t> amounts;
    std::vector<CatalogueProduct> products;
    std::vector<PixKeyInput> pixKeys; // in KeyPix order

    // The failure names the file and what is wrong with it.
    static Engine::Result<RedeemCatalogue> Load();
};

} // namespace Tovaro::Pix
