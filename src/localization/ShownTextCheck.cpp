// Fragments are matched whole words only, longest first, so "Nível" does not excuse "Níveis" and a long
// sentence is taken before the short words inside it.
#include "src/localization/ShownTextCheck.h"

#include "src/localization/LanguageManager.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace Tovaro::Localization {

namespace {

using Fragment = ShownTextCheck::Fragment;

constexpr char kGap = '\x01';

// Bytes of UTF-8 sequences count as letters: "á" is part of a word.
bool IsWordByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || std::isalnum(u);
}

bool HasLetter(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x80 || std::isalpha(u);
    });
}

std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\n");
    return std::string(s.substr(first, last - first + 1));
}

// The literal pieces of a text: its plural forms and lines, cut at every {N}. A side that touches a {N}
// may run into the value written there ("x{0}" shows "x3").
void AddPieces(std::string_view text, std::vector<Fragment>& out) {
    std::size_t start = 0;
    bool afterValue = false;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        std::size_t cut = 0;
        bool value = false;
        if (i == text.size() || text[i] == '|' || text[i] == '\n') {
            cut = 1;
        } else if (text[i] == '{') {
            std::size_t j = i + 1;
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
                ++j;
            if (j > i + 1 && j < text.size() && text[j] == '}') {
                cut = j - i + 1;
                value = true;
            }
        }
        if (!cut)
            continue;
        const std::string_view raw = text.substr(start, i - start);
        if (std::string piece = Trim(raw); HasLetter(piece))
            out.push_back({std::move(piece), afterValue && raw.front() != ' ', value && raw.back() != ' '});
        start = i + cut;
        afterValue = value;
        i = start - 1;
    }
}

void Blank(std::string& shown, const Fragment& fragment) {
    const std::string& f = fragment.text;
    for (std::size_t at = shown.find(f); at != std::string::npos; at = shown.find(f, at + 1)) {
        const std::size_t end = at + f.size();
        const bool startsWord =
            fragment.openStart || at == 0 || !IsWordByte(shown[at - 1]) || !IsWordByte(f.front());
        const bool endsWord =
            fragment.openEnd || end == shown.size() || !IsWordByte(shown[end]) || !IsWordByte(f.back());
        if (startsWord && endsWord)
            shown.replace(at, f.size(), 1, kGap);
    }
}

} // namespace

ShownTextCheck::ShownTextCheck(const std::vector<std::string>& texts, std::vector<std::string> neutralWords)
    : neutral(std::move(neutralWords)) {
    for (const std::string& text : texts)
        AddPieces(text, fragments);
    std::stable_sort(fragments.begin(), fragments.end(),
                     [](const Fragment& a, const Fragment& b) { return a.text.size() > b.text.size(); });
}

ShownTextCheck ShownTextCheck::ForCurrentLanguage() {
    std::vector<std::string> texts;
    if (const auto serving = LanguageManager::ServingLanguage()) {
        const auto& all = LanguageManager::languages();
        if (const auto it = all.find(*serving); it != all.end() && it->second.texts)
            texts = *it->second.texts;
    }
    return ShownTextCheck(texts, NeutralWords());
}

const std::vector<std::string>& ShownTextCheck::NeutralWords() {
    // "X" is the close cross and "II" the pause mark; "Bot" and "Weak" are the bot-move buttons of scripted
    // runs only.
    static const std::vector<std::string> words{"Tovaro", "X", "II", "Bot", "Weak"};
    return words;
}

bool ShownTextCheck::Accepts(std::string_view shown) const {
    std::string rest(shown);
    for (const Fragment& fragment : fragments)
        Blank(rest, fragment);
    std::string word;
    auto wordIsNeutral = [&] {
        if (word.empty() || !HasLetter(word))
            return true;
        // A version: "v1" of "v1.0.3".
        if (word.size() > 1 && word[0] == 'v' && !HasLetter(std::string_view(word).substr(1)))
            return true;
        return std::find(neutral.begin(), neutral.end(), word) != neutral.end();
    };
    for (char c : rest) {
        if (IsWordByte(c)) {
            word += c;
            continue;
        }
        if (!wordIsNeutral())
            return false;
        word.clear();
    }
    return wordIsNeutral();
}

} // namespace Tovaro::Localization
