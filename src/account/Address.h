// The postal-code service's reply: the address of a code, with `estado`, the state's name for `uf` from the
// 27 states, derived. PixTransferController reads the same record under its own name.
#pragma once

#include "engine/record/Record.h"

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace Tovaro::Account {

// The state's name for a two-letter code, exactly as the game writes it; empty for anything else (the
// comparison is case-sensitive: "sp" has no name).
std::string_view StateName(std::string_view uf);

struct AddressRecord {
    // Values from the service are cut to this many bytes (at a character boundary) before they reach a form.
    static constexpr size_t kMaxValueBytes = 200;

    std::optional<std::string> cep, logradouro, complemento, bairro, localidade, uf, ibge, gia, ddd, siafi;

    std::string estado() const { return uf ? std::string(StateName(*uf)) : std::string(); }

    static constexpr auto Fields() {
        using A = AddressRecord;
        return std::make_tuple(
            Engine::MakeField("cep", &A::cep), Engine::MakeField("logradouro", &A::logradouro),
            Engine::MakeField("complemento", &A::complemento), Engine::MakeField("bairro", &A::bairro),
            Engine::MakeField("localidade", &A::localidade), Engine::MakeField("uf", &A::uf),
            Engine::MakeField("ibge", &A::ibge), Engine::MakeField("gia", &A::gia),
            Engine::MakeField("ddd", &A::ddd), Engine::MakeField("siafi", &A::siafi));
    }
};

// A value of the service as a form may show it: nothing stays nothing, the rest is cut to kMaxValueBytes.
std::optional<std::string> CappedValue(const std::optional<std::string>& value);

} // namespace Tovaro::Account
