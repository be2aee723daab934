// The form value checks, one table per kind of value: what passes, in the form kept, and what is refused.
#include "server/redeem/FormChecks.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Server;

namespace {

// An accepted value is compared in the form that is kept, so a row checks both the decision and
// the clean-up of spaces, marks and letter case.
struct Case {
    std::string input;
    std::optional<std::string> kept; // nothing: refused
};

// Both sides are optionals: a refusal equals nothing but an empty optional, and an accepted empty
// text would not pass for one. A failed row does not stop the rest of the table.
void CheckTable(const char* what, const std::function<std::optional<std::string>(std::string_view)>& check,
                const std::vector<Case>& cases) {
    for (const Case& c : cases)
        EXPECT_EQ(check(c.input), c.kept) << what << " '" << c.input << "'";
}

// For 529982247 the weights 10 down to 2 sum to 295, and 2950 mod 11 is 2. With that digit added,
// the weights 11 down to 2 sum to 347, and 3470 mod 11 is 5, so the number ends in 25. Ending 24
// breaks the second digit and 15 the first. Eleven equal digits satisfy this sum, so they need a
// refusal of their own.
TEST(FormChecksTest, TaxNumbersPassOnlyWithTheirCheckDigits) {
    CheckTable("tax number", FormChecks::TaxNumber,
               {{"529.982.247-25", "52998224725"},
                {"52998224725", "52998224725"},
                {" 529.982.247-25 ", "52998224725"},
                {"529.982.247-24", std::nullopt},
                {"529.982.247-15", std::nullopt},
                {"111.111.111-11", std::nullopt},
                {"00000000000", std::nullopt},
                {"5299822472", std::nullopt},
                {"529.982.247-25a", std::nullopt},
                {"11.222.333/0001-81", "11222333000181"},
                {"11222333000181", "11222333000181"},
                {"11.222.333/0001-80", std::nullopt},
                {"11.222.333/0001-91", std::nullopt},
                {"", std::nullopt}});
}

TEST(FormChecksTest, EmailsPhonesStatesAndCeps) {
    // The part before the @ is put in lower case too. The domain needs a dot with text on both
    // sides of it.
    CheckTable("e-mail", FormChecks::Email,
               {{"Ana@Example.com", "ana@example.com"},
                {"a.b+c@mail.example.com.br", "a.b+c@mail.example.com.br"},
                {"ana@", std::nullopt},
                {"@example.com", std::nullopt},
                {"ana@example", std::nullopt},
                {"ana@@example.com", std::nullopt},
                {"ana @example.com", std::nullopt},
                {"ana@example..com", std::nullopt},
                {"<a>@example.com", std::nullopt}});
    // The kept form is +55, two digits of area code and eight or nine digits of number. Area code
    // 55 looks like the country code, so "+55 (55) 3222-1111" must lose the prefix just once. A
    // nine-digit number starting with 8 is refused.
    CheckTable("Brazilian phone", FormChecks::BrazilianPhone,
               {{"+55 11 99999-9999", "+5511999999999"},
                {"(11) 99999-9999", "+5511999999999"},
                {"5511999999999", "+5511999999999"},
                {"1133334444", "+551133334444"},
                {"+55 (55) 3222-1111", "+555532221111"},
                {"11 89999-9999", std::nullopt},
                {"01 99999-9999", std::nullopt},
                {"+1 11 99999-9999", std::nullopt},
                {"99999-9999", std::nullopt},
                {"11 99999-99999", std::nullopt},
                {"11a99999999", std::nullopt}});
    // Two letters are not enough: XX has the right shape but is no state.
    CheckTable(
        "state", FormChecks::State,
        {{"SP", "SP"}, {"rj", "RJ"}, {"XX", std::nullopt}, {"S", std::nullopt}, {"São Paulo", std::nullopt}});
    // The lambda is needed because Cep has a second parameter, which a one-argument function type
    // cannot supply. A hyphen passes after the fifth digit, not after the fourth.
    CheckTable("cep", [](std::string_view t) { return FormChecks::Cep(t); },
               {{"01310100", "01310100"},
                {"01310-100", "01310100"},
                {"0131010", std::nullopt},
                {"013101000", std::nullopt},
                {"0131-0100", std::nullopt},
                {"0131010a", std::nullopt},
                {"00000000", std::nullopt}});
    EXPECT_EQ(FormChecks::Cep("00000000", /*allowPlaceholder=*/true), "00000000");
}

TEST(FormChecksTest, PixKeysFollowTheirType) {
    struct KeyCase {
        const char* type;
        std::string key;
        std::optional<std::string> kept;
    };
    // The type picks the check, so a valid e-mail is still refused as a tax number. A random key
    // needs its hyphens and hexadecimal digits and is kept in lower case. An unknown type is
    // refused whatever the key.
    const std::vector<KeyCase> cases = {
        {"CPF_CNPJ", "529.982.247-25", "52998224725"},
        {"CPF_CNPJ", "ana@example.com", std::nullopt},
        {"Email", "ana@example.com", "ana@example.com"},
        {"Email", "52998224725", std::nullopt},
        {"PhoneNumber", "+5511999999999", "+5511999999999"},
        {"PhoneNumber", "ana@example.com", std::nullopt},
        {"RandomKey", "123E4567-E89B-42D3-A456-556642440000", "123e4567-e89b-42d3-a456-556642440000"},
        {"RandomKey", "123e4567e89b42d3a456556642440000", std::nullopt},
        {"RandomKey", "123e4567-e89b-42d3-a456-55664244000g", std::nullopt},
        {"Bitcoin", "123", std::nullopt},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(FormChecks::PixKey(c.type, c.key), c.kept) << c.type << " '" << c.key << "'";
}

} // namespace
