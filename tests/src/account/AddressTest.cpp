// The address record of the postal-code service: the state's name from the 27 codes exactly as the game
// writes them, nothing for any other text, and values cut before they reach a form.
#include "src/account/Address.h"

#include <gtest/gtest.h>

using namespace Tovaro::Account;

namespace {

// Checks how an address record turns a state's code into its name, and how a value from the
// service is cut to a byte limit. The table runs the known codes together with texts that must
// give an empty name, and a record with no code at all follows. The cut is tried on an absent
// value, a short one and one whose limit falls inside a two-byte letter.
TEST(Address, StateNamesComeFromTheTwentySevenCodesCaseSensitively) {
    const std::pair<const char*, const char*> rows[] = {
        {"AC", "Acre"},
        {"AL", "Alagoas"},
        {"AP", "Amapá"},
        {"AM", "Amazonas"},
        {"BA", "Bahia"},
        {"CE", "Ceará"},
        {"DF", "Distrito Federal"},
        {"ES", "Espírito Santo"},
        {"GO", "Goiás"},
        {"MA", "Maranhão"},
        {"MT", "Mato Grosso"},
        {"MS", "Mato Grosso do Sul"},
        {"MG", "Minas Gerais"},
        {"PA", "Pará"},
        {"PB", "Paraíba"},
        {"PR", "Paraná"},
        {"PE", "Pernambuco"},
        {"PI", "Piauí"},
        {"RJ", "Rio de Janeiro"},
        {"RN", "Rio Grande do Norte"},
        {"RS", "Rio Grande do Sul"},
        {"RO", "Rondônia"},
        {"RR", "Roraima"},
        {"SC", "Santa Catarina"},
        {"SP", "São Paulo"},
        {"SE", "Sergipe"},
        {"TO", "Tocantíns"},
        {"sp", ""},
        {"S", ""},
        {"SPX", ""},
        {"", ""},
        {"XX", ""},
    };
    for (const auto& [uf, name] : rows) {
        AddressRecord address;
        address.uf = uf;
        EXPECT_EQ(address.estado(), name) << uf;
    }
    EXPECT_EQ(AddressRecord{}.estado(), "") << "no uf at all";
}

TEST(Address, ValuesAreCutAtACharacterBoundary) {
    EXPECT_EQ(CappedValue(std::nullopt), std::nullopt);
    EXPECT_EQ(CappedValue(std::string("Rua A")), "Rua A");
    // The a's end one byte below the limit and 'ç' needs two, so a plain cut by bytes would keep
    // half of it. The letter is dropped whole, which leaves a result one byte shorter than the
    // limit.
    const std::string longStreet = std::string(AddressRecord::kMaxValueBytes - 1, 'a') + "ção";
    auto cut = CappedValue(longStreet);
    ASSERT_TRUE(cut);
    EXPECT_LE(cut->size(), AddressRecord::kMaxValueBytes);
    EXPECT_EQ(*cut, std::string(AddressRecord::kMaxValueBytes - 1, 'a')) << "half a 'ç' was kept";
}

} // namespace
