// The checks of the values a redemption form sends: Brazilian tax numbers by their check digits, e-mail
// addresses, phone numbers, states, postal codes and Pix keys. Each returns the value in the one form the
// server keeps, or nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Server::FormChecks {

// 11 digits of a CPF or 14 of a CNPJ, dots, dashes and a slash allowed; the check digits must hold and a
// number of one repeated digit is refused. The digits alone.
std::optional<std::string> TaxNumber(std::string_view text);
// One '@', a local part, a domain with a dot, no spaces; lower-cased.
std::optional<std::string> Email(std::string_view text);
// A Brazilian number: area code (11-99) and 8 or 9 digits, "+55" in front or not, spaces, dashes and
// brackets allowed. Written "+55" and the digits.
std::optional<std::string> BrazilianPhone(std::string_view text);
// Another country's number: an optional '+', then 6 to 15 digits with spaces or dashes between.
std::optional<std::string> AnyPhone(std::string_view text);
// One of the 27 two-letter codes, upper-cased.
std::optional<std::string> State(std::string_view text);
// 8 digits, a dash after the fifth allowed. "00000000" only when allowPlaceholder (the PayPal form sends it
// before a stored record gave a real one).
std::optional<std::string> Cep(std::string_view text, bool allowPlaceholder = false);
// A random Pix key: 8-4-4-4-12 hex digits, lower-cased.
std::optional<std::string> RandomKey(std::string_view text);
// A name or an address line: not blank, no control characters.
std::optional<std::string> Text(std::string_view text);

// The Pix key of a key type as sent on the wire ("CPF_CNPJ", "Email", "PhoneNumber", "RandomKey").
std::optional<std::string> PixKey(std::string_view keyType, std::string_view key);

} // namespace Server::FormChecks
