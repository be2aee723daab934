/*
 * Cuts personal values down to a recognisable fragment and fills the rest with a fixed run of
 * asterisks. An e-mail, date or postal code of an unexpected shape comes back with none of its
 * characters.
 */
#include "server/account/Masking.h"

namespace Server::Masking {

namespace {

// The length in bytes of the UTF-8 character that starts at `at`.
size_t CharacterBytes(std::string_view text, size_t at) {
    // Bytes of the form 10xxxxxx continue a character: "é" (C3 A9) gives 2, so a cut never splits
    // it.
    size_t n = 1;
    while (at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

} // namespace

std::string Email(std::string_view email) {
    const size_t at = email.find('@');
    if (at == std::string_view::npos || at == 0)
        return "***";
    return std::string(email.substr(0, CharacterBytes(email, 0))) + "***" + std::string(email.substr(at));
}

std::string Name(std::string_view name) {
    // "Ana Li" becomes "A*** L***"; only spaces start a new word.
    std::string out;
    bool wordStart = true;
    for (size_t i = 0; i < name.size();) {
        const size_t n = CharacterBytes(name, i);
        if (name[i] == ' ') {
            out += ' ';
            wordStart = true;
        } else if (wordStart) {
            out += std::string(name.substr(i, n)) + "***";
            wordStart = false;
        }
        i += n;
    }
    return out;
}

std::string BirthDate(std::string_view date) {
    return date.size() == 10 ? "**/**/" + std::string(date.substr(6)) : "**/**/****";
}

std::string Cep(std::string_view cep) {
    return cep.size() == 8 ? "*****" + std::string(cep.substr(5)) : "********";
}

} // namespace Server::Masking
