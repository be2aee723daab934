// Personal values as operators see them unless they ask to reveal them: enough to tell two apart, not enough
// to know them.
#pragma once

#include <string>
#include <string_view>

namespace Server::Masking {

// "a***@example.com": the first character of the name before '@', the domain whole.
std::string Email(std::string_view email);
// "J*** S***": the first character of each word.
std::string Name(std::string_view name);
// "**/**/1990": the year only.
std::string BirthDate(std::string_view date);
// "*****678": the last three digits.
std::string Cep(std::string_view cep);

} // namespace Server::Masking
