// The number and date-time text forms of one culture (invariant, pt-BR, en-US), and the current culture.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Engine {

class Culture {
public:
    std::string name; // "" for the invariant culture

    // Numbers.
    std::string decimalSeparator;
    std::string groupSeparator;
    int groupSize = 3;
    std::string negativeSign = "-";
    std::string currencySymbol;
    std::string currencyDecimalSeparator;
    std::string currencyGroupSeparator;
    int currencyDecimalDigits = 2;
    // n stands for the number, $ for the symbol, - for the sign: "$n", "$ n", "n $", "-$n", "($n)".
    std::string currencyPositivePattern;
    std::string currencyNegativePattern;
    std::string percentSymbol = "%";
    std::string perMilleSymbol = "\u2030";
    std::string nanSymbol = "NaN";
    std::string positiveInfinitySymbol = "Infinity";
    std::string negativeInfinitySymbol = "-Infinity";

    // Dates.
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
    std::string shortDatePattern;
    std::string longDatePattern;
    std::string shortTimePattern;
    std::string longTimePattern;
    std::string fullDateTimePattern;
    std::string monthDayPattern;
    std::string yearMonthPattern;
    std::string amDesignator;
    std::string pmDesignator;
    std::array<std::string, 12> monthNames;
    std::array<std::string, 12> abbreviatedMonthNames;
    std::array<std::string, 7> dayNames; // Sunday first
    std::array<std::string, 7> abbreviatedDayNames;
    // Order of day, month and year in a numeric date the general parser reads: "MDY", "DMY" or "YMD".
    std::string dateOrder;

    static const Culture& Invariant();
    static const Culture& PtBR();
    static const Culture& EnUS();
    // By name, ignoring case and accepting '_' for '-' ("pt_BR"); "" and "invariant" give the invariant
    // culture. Nothing for an unknown name.
    static const Culture* Find(std::string_view name);
    // The closest built-in culture for a device locale: an exact name, else by language ("pt-PT" and "pt"
    // give pt-BR, any "en" gives en-US), else the invariant culture.
    static const Culture& ForLocale(std::string_view locale);

    // The device culture that date and number texts use when none is given; invariant until set.
    static const Culture& Current();
    static void SetCurrent(const Culture& culture);
};

} // namespace Engine
