// The postal-code stand-in's data set: some 60 addresses across the 27 states, invented for tests and demos
// (no row is taken from a real database). Some have no complement; city-wide codes have no street.
#pragma once

#include <span>
#include <string_view>

namespace Server::PostalCodes {

struct Address {
    std::string_view cep; // 8 digits
    std::string_view logradouro, complemento, bairro, localidade, uf, ibge, ddd;
};

std::span<const Address> All();
// The address of 8 digits, or nullptr.
const Address* Find(std::string_view digits);

} // namespace Server::PostalCodes
