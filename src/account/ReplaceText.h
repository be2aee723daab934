// One rewrite of a RegexInputField by length: applied when the edited text is lengthString UTF-16 units long.
#pragma once

#include "engine/record/Record.h"

#include <string>
#include <tuple>

namespace Tovaro::Account {

enum class ReplaceType { None = 0, Simple = 1, Length = 2 };

struct ReplaceText {
    int lengthString = 0;
    std::string replacement;
    std::string pattern;

    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("lengthString", &ReplaceText::lengthString),
                               Engine::MakeField("replacement", &ReplaceText::replacement),
                               Engine::MakeField("pattern", &ReplaceText::pattern));
    }
};

} // namespace Tovaro::Account
