/*
 * Validates the fields of a registration one at a time and returns the reason at the first rule a
 * value breaks. Names are decoded as UTF-8 before they are searched for control characters,
 * e-mails are split at '@' and their domain walked label by label, and dates are checked for shape
 * before they become numbers. The functions keep no state, and the day that limits birth dates
 * comes from the caller's clock value.
 */
#include "server/account/RegisterRules.h"

#include <chrono>

namespace Server::RegisterRules {

namespace {

// Empty text passes, so callers check the length themselves.
bool IsDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Letters, digits and the separators of a host name label; no IDN (the form takes the ASCII form).
bool IsLabel(std::string_view label) {
    // The empty case also refuses domains such as "a..com", ".com" and "a.com.", whose split
    // yields an empty label.
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
        return false;
    for (char c : label)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    return true;
}

bool IsLocalChar(char c) {
    // The dot is allowed here; CheckEmail decides where it may stand.
    static constexpr std::string_view kOthers = "!#$%&'*+/=?^_`{|}~.-";
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           kOthers.find(c) != std::string_view::npos;
}

} // namespace

std::optional<size_t> Utf8Characters(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes follow. 4 marks a byte that cannot start
        // a character: a stray continuation byte or F8 and above.
        const size_t extra = lead < 0x80             ? 0
                             : (lead & 0xE0) == 0xC0 ? 1
                             : (lead & 0xF0) == 0xE0 ? 2
                             : (lead & 0xF8) == 0xF0 ? 3
                                                     : 4;
        // i + extra is the index of the character's last byte, so a text cut short, such as a lone
        // C3, is refused before the loop reads past its end.
        if (extra == 4 || (extra > 0 && i + extra >= text.size()))
            return std::nullopt;
        // The shifted mask keeps the lead byte's payload bits: 1F, 0F or 07 for 1, 2 or 3 extra
        // bytes. For C3 A9 the lead gives 3, and (3 << 6) | 29 hex is E9, "é".
        uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr uint32_t kLowest[] = {0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms (C0 80 decodes to 0, below the 0x80 that two bytes must reach),
        // values beyond Unicode's range, and the surrogates, which UTF-8 may not encode.
        if (code < kLowest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
        i += extra + 1;
    }
    return count;
}

std::optional<std::string> CheckName(std::string_view name) {
    auto characters = Utf8Characters(name);
    if (!characters)
        return "the name is not valid UTF-8";
    if (*characters == 0 || *characters > kMaxNameCharacters)
        return "the name must have 1 to " + std::to_string(kMaxNameCharacters) + " characters";
    // A scan byte by byte is enough because the text is valid UTF-8 by now: bytes below 0x80 stand
    // only for themselves, and C2 is only ever a lead byte.
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // C0 controls and DEL; C1 controls are U+0080..U+009F, encoded C2 80..C2 9F.
        const bool c1 = c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) < 0xA0;
        if (c < 0x20 || c == 0x7F || c1)
            return "the name holds a control character";
    }
    return std::nullopt;
}

std::optional<std::string> CheckEmail(std::string_view email) {
    if (email.empty() || email.size() > kMaxEmailBytes)
        return "the e-mail must have 1 to " + std::to_string(kMaxEmailBytes) + " characters";
    const size_t at = email.find('@');
    if (at == std::string_view::npos || email.find('@', at + 1) != std::string_view::npos)
        return "the e-mail must have one '@'";
    std::string_view local = email.substr(0, at), domain = email.substr(at + 1);
    if (local.empty() || local.size() > 64 || local.front() == '.' || local.back() == '.' ||
        local.find("..") != std::string_view::npos)
        return "the e-mail's name before '@' is not of a sane form";
    for (char c : local)
        if (!IsLocalChar(c))
            return "the e-mail's name before '@' holds a character that is not allowed";
    size_t labels = 0;
    std::string_view last;
    // Each pass takes the label up to the next dot, or the rest when no dot is left:
    // "mail.example.com" yields three labels and leaves "com" in `last`.
    for (size_t start = 0;;) {
        const size_t dot = domain.find('.', start);
        std::string_view label = domain.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (!IsLabel(label))
            return "the e-mail's domain is not of a sane form";
        ++labels;
        last = label;
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    bool letters = last.size() >= 2;
    for (char c : last)
        letters = letters && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    if (labels < 2 || !letters)
        return "the e-mail's domain is not of a sane form";
    return std::nullopt;
}

std::optional<std::string> CheckCep(std::string_view cep) {
    if (cep.size() != 8 || !IsDigits(cep))
        return "the postal code must be 8 digits";
    return std::nullopt;
}

std::optional<std::string> CheckBirthDate(std::string_view date, int64_t nowMs) {
    using namespace std::chrono;
    // The length test comes first so that the fixed positions exist; the digit tests keep signs
    // and spaces away from std::stoi, which can then neither throw nor overflow.
    if (date.size() != 10 || date[2] != '/' || date[5] != '/' || !IsDigits(date.substr(0, 2)) ||
        !IsDigits(date.substr(3, 2)) || !IsDigits(date.substr(6, 4)))
        return "the birth date must be dd/MM/yyyy";
    const int dd = std::stoi(std::string(date.substr(0, 2)));
    const int mm = std::stoi(std::string(date.substr(3, 2)));
    const int yyyy = std::stoi(std::string(date.substr(6, 4)));
    const year_month_day ymd{year{yyyy}, month{static_cast<unsigned>(mm)}, day{static_cast<unsigned>(dd)}};
    // ok() knows month lengths and leap years: 29/02/2024 passes, 29/02/2023 does not.
    if (!ymd.ok())
        return "the birth date is not a real date";
    // Flooring drops the time of day, so at any hour of 10 May 2024 UTC, 09/05/2024 passes and
    // 10/05/2024 is refused. 01/01/1900 itself passes.
    const year_month_day today{floor<days>(sys_time<milliseconds>(milliseconds(nowMs)))};
    if (ymd < year_month_day{year{1900}, January, day{1}} || ymd >= today)
        return "the birth date must lie in the past";
    return std::nullopt;
}

std::optional<std::string> CheckGender(std::string_view gender) {
    if (gender != "M" && gender != "F")
        return "the gender must be M or F";
    return std::nullopt;
}

} // namespace Server::RegisterRules
