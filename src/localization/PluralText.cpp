/*
 * Picks the singular or plural form of a counted text and writes the number into it. Plural() and
 * PluralWord() both fetch the forms through TextOr() and hand them to PickPlural().
 */
#include "src/localization/PluralText.h"

#include "src/localization/LanguageManager.h"
#include "src/localization/LocalizedText.h"

#include <string>

namespace Tovaro::Localization {

namespace {

SystemLanguage CurrentOrEnglish() {
    auto language = LanguageManager::GetLanguage();
    return language ? language->systemLanguage : SystemLanguage::English;
}

std::string Trimmed(std::string s) {
    const auto first = s.find_first_not_of(' ');
    const auto last = s.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

} // namespace

PluralForm PluralFormOf(SystemLanguage, long long count) {
    // Minus one takes the singular too, while 0 falls to Other.
    return count == 1 || count == -1 ? PluralForm::One : PluralForm::Other;
}

std::string PickPlural(std::string_view forms, long long count, SystemLanguage language) {
    const auto bar = forms.find('|');
    std::string_view form = forms;
    if (bar != std::string_view::npos)
        form =
            PluralFormOf(language, count) == PluralForm::One ? forms.substr(0, bar) : forms.substr(bar + 1);
    std::string out(form);
    const std::string number = std::to_string(count);
    // The search resumes behind the number just written, so every placeholder in the form is
    // filled.
    for (auto at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + number.size()))
        out.replace(at, 3, number);
    return out;
}

std::string Plural(int id, long long count, std::string_view fallback) {
    return PickPlural(TextOr(id, fallback), count, CurrentOrEnglish());
}

std::string PluralWord(int id, long long count, std::string_view fallback) {
    std::string forms = TextOr(id, fallback);
    // The placeholders must go before PickPlural() would write the number into them. "{0} move|{0}
    // moves" becomes " move| moves", and for 12 the picked " moves" is trimmed to "moves".
    for (auto at = forms.find("{0}"); at != std::string::npos; at = forms.find("{0}", at))
        forms.erase(at, 3);
    return Trimmed(PickPlural(forms, count, CurrentOrEnglish()));
}

} // namespace Tovaro::Localization
