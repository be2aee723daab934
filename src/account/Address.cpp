/*
 * Prepares the postal-code service's values for a form: a state code becomes the state's name, and
 * long text is cut to a byte limit. Both functions keep no state.
 */
#include "src/account/Address.h"

#include <array>
#include <utility>

namespace Tovaro::Account {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 27> kStates{{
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
}};

} // namespace

std::string_view StateName(std::string_view uf) {
    // The returned view points into string literals, so it stays valid for the whole run.
    for (const auto& [code, name] : kStates)
        if (code == uf)
            return name;
    return {};
}

std::optional<std::string> CappedValue(const std::optional<std::string>& value) {
    if (!value || value->size() <= AddressRecord::kMaxValueBytes)
        return value;
    // The value is longer than 200 bytes here, so index 200 exists. If a two-byte "ã" fills bytes
    // 199 and 200, byte 200 is a continuation byte, the cut moves to 199 and the whole letter
    // goes.
    size_t cut = AddressRecord::kMaxValueBytes;
    // Back to the start of a character, so the cut leaves valid UTF-8.
    while (cut > 0 && (static_cast<unsigned char>((*value)[cut]) & 0xC0) == 0x80)
        --cut;
    return value->substr(0, cut);
}

} // namespace Tovaro::Account
