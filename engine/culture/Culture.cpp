/*
 * Holds the built-in cultures as tables of separators, patterns and names, and picks one by name
 * or by device locale. Each table is filled by a Make function the first time its accessor is
 * called, and callers get references to that one object. Lookups normalise the requested name
 * first, so their comparisons are against lower-case, hyphenated text. The current culture is a
 * single process-wide pointer, which starts at the invariant culture.
 */
#include "engine/culture/Culture.h"

#include <atomic>
#include <cctype>

namespace Engine {

namespace {

const std::array<std::string, 12> kEnglishMonths = {"January",   "February", "March",    "April",
                                                    "May",       "June",     "July",     "August",
                                                    "September", "October",  "November", "December"};
const std::array<std::string, 12> kEnglishMonthsShort = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const std::array<std::string, 7> kEnglishDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};
const std::array<std::string, 7> kEnglishDaysShort = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Also the starting point for en-US, so a change here reaches that culture too unless MakeEnUS
// sets the same field again.
Culture MakeInvariant() {
    Culture c;
    c.name = "";
    c.decimalSeparator = ".";
    c.groupSeparator = ",";
    c.currencySymbol = "\u00A4";
    c.currencyDecimalSeparator = ".";
    c.currencyGroupSeparator = ",";
    c.currencyPositivePattern = "$n";
    // The parentheses take the place of a minus sign: -1234.5 is written as the symbol and
    // 1,234.50 inside them.
    c.currencyNegativePattern = "($n)";
    c.shortDatePattern = "MM/dd/yyyy";
    c.longDatePattern = "dddd, dd MMMM yyyy";
    c.shortTimePattern = "HH:mm";
    c.longTimePattern = "HH:mm:ss";
    c.fullDateTimePattern = "dddd, dd MMMM yyyy HH:mm:ss";
    c.monthDayPattern = "MMMM dd";
    c.yearMonthPattern = "yyyy MMMM";
    c.amDesignator = "AM";
    c.pmDesignator = "PM";
    c.monthNames = kEnglishMonths;
    c.abbreviatedMonthNames = kEnglishMonthsShort;
    c.dayNames = kEnglishDays;
    c.abbreviatedDayNames = kEnglishDaysShort;
    // Decides how an ambiguous numeric date is read: 03/04/2024 is 4 March in this order and 3
    // April in the DMY order of pt-BR.
    c.dateOrder = "MDY";
    return c;
}

// Starts from an empty Culture, not from the invariant one, so a field that has no default in the
// class stays empty unless it is set here.
Culture MakePtBR() {
    Culture c;
    c.name = "pt-BR";
    c.decimalSeparator = ",";
    c.groupSeparator = ".";
    c.currencySymbol = "R$";
    c.currencyDecimalSeparator = ",";
    c.currencyGroupSeparator = ".";
    // A no-break space, as the platform's Brazilian data has it, so "R$" never wraps apart from the amount.
    c.currencyPositivePattern = "$\u00A0n";
    // The sign stands before the symbol, so -1234.5 becomes -R$ 1.234,50 with a no-break space
    // after the symbol.
    c.currencyNegativePattern = "-$\u00A0n";
    c.shortDatePattern = "dd/MM/yyyy";
    // The quotes make "de" literal text; without them its d would read as another day field.
    c.longDatePattern = "dddd, d 'de' MMMM 'de' yyyy";
    c.shortTimePattern = "HH:mm";
    c.longTimePattern = "HH:mm:ss";
    c.fullDateTimePattern = "dddd, d 'de' MMMM 'de' yyyy HH:mm:ss";
    c.monthDayPattern = "d 'de' MMMM";
    c.yearMonthPattern = "MMMM 'de' yyyy";
    c.amDesignator = "AM";
    c.pmDesignator = "PM";
    c.monthNames = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                    "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    c.abbreviatedMonthNames = {"jan", "fev", "mar", "abr", "mai", "jun",
                               "jul", "ago", "set", "out", "nov", "dez"};
    c.dayNames = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                  "quinta-feira", "sexta-feira",   "sábado"};
    c.abbreviatedDayNames = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
    c.dateOrder = "DMY";
    return c;
}

// Separators, month and day names, AM/PM and the MDY order are kept from the invariant culture;
// the lines below replace what differs. Single letters drop the leading zero, so 5 March 2024 is
// 3/5/2024 here and 03/05/2024 in the invariant form.
Culture MakeEnUS() {
    Culture c = MakeInvariant();
    c.name = "en-US";
    c.currencySymbol = "$";
    c.currencyPositivePattern = "$n";
    c.currencyNegativePattern = "-$n";
    c.shortDatePattern = "M/d/yyyy";
    c.longDatePattern = "dddd, MMMM d, yyyy";
    c.shortTimePattern = "h:mm tt";
    c.longTimePattern = "h:mm:ss tt";
    c.fullDateTimePattern = "dddd, MMMM d, yyyy h:mm:ss tt";
    c.monthDayPattern = "MMMM d";
    c.yearMonthPattern = "MMMM yyyy";
    return c;
}

// The atomic covers the pointer alone: threads may read it while another replaces it, but the
// fields of the culture behind it have no such protection.
std::atomic<const Culture*>& CurrentSlot() {
    static std::atomic<const Culture*> slot{&Culture::Invariant()};
    return slot;
}

// Turns "pt_BR" into "pt-br". The cast to unsigned char is needed because tolower is undefined for
// negative values, which bytes above 0x7F can be.
std::string Normalised(std::string_view name) {
    std::string out;
    for (char ch : name)
        out += ch == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

} // namespace

const Culture& Culture::Invariant() {
    static const Culture culture = MakeInvariant();
    return culture;
}
const Culture& Culture::PtBR() {
    static const Culture culture = MakePtBR();
    return culture;
}
const Culture& Culture::EnUS() {
    static const Culture culture = MakeEnUS();
    return culture;
}

const Culture* Culture::Find(std::string_view name) {
    // Names compared below have to be written in lower case with a hyphen, or they can never
    // match.
    const std::string n = Normalised(name);
    if (n.empty() || n == "invariant")
        return &Invariant();
    if (n == "pt-br")
        return &PtBR();
    if (n == "en-us")
        return &EnUS();
    return nullptr;
}

const Culture& Culture::ForLocale(std::string_view locale) {
    // Drops the encoding or modifier: "en_GB.UTF-8" becomes "en-gb". Without either, the whole
    // text is kept, and an empty locale finds the invariant culture by its empty name.
    const std::string tag = Normalised(locale.substr(0, locale.find_first_of(".@")));
    if (const Culture* exact = Find(tag))
        return *exact;
    // "en-gb" gives "en", and a tag with no hyphen is its own language. "C" matches neither
    // language and ends at the invariant culture.
    const std::string language = tag.substr(0, tag.find('-'));
    if (language == "pt")
        return PtBR();
    if (language == "en")
        return EnUS();
    return Invariant();
}

// The culture objects live as long as the program (the built-in ones are static); callers that set their
// own keep it alive.
const Culture& Culture::Current() {
    return *CurrentSlot().load();
}
void Culture::SetCurrent(const Culture& culture) {
    CurrentSlot().store(&culture);
}

} // namespace Engine
