// Whether a text on screen belongs to one language: made only of that language's texts (a plural form, the
// pieces around {0}...), numbers and a few language-neutral words. Scripts use it to find a text that a
// screen wrote in code instead of taking it from the language file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tovaro::Localization {

class ShownTextCheck {
public:
    // A literal piece of a language text.
    struct Fragment {
        std::string text;
        bool openStart = false; // follows a {N} directly, so it may run on from a word
        bool openEnd = false;   // a {N} follows directly
    };
    // texts: a language file's texts; neutral: words that read the same in every language.
    ShownTextCheck(const std::vector<std::string>& texts, std::vector<std::string> neutral);

    // The check for the language the game shows now (its file, or the fallback's when it has none).
    static ShownTextCheck ForCurrentLanguage();
    // The game's name and the marks and dev-tool labels that no language translates.
    static const std::vector<std::string>& NeutralWords();

    bool Accepts(std::string_view shown) const;

private:
    std::vector<Fragment> fragments; // longest first
    std::vector<std::string> neutral;
};

} // namespace Tovaro::Localization
