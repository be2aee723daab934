// The texts screens build in code: an id's text in the current language, with the English text the code
// carries standing in where no language file has it (test scenes, a file that lags behind).
#pragma once

#include "engine/text/Format.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace Tovaro::Localization {

// The id's text in the current language file, else in the default language's file, else `fallback`; each
// missing text is named once in the log, so a screen may ask every frame.
std::string TextOr(int id, std::string_view fallback);
// TextOr with {0}, {1}... filled from the arguments.
std::string TextOr(int id, std::string_view fallback, std::initializer_list<Engine::FormatArg> args);

} // namespace Tovaro::Localization
