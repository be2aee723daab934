// The site's rate-us survey pages: the question with its choices, and the thanks once an answer is stored.
// Every value is put in through the one escaping template helper.
#pragma once

#include "server/http/Html.h"

#include <optional>
#include <string>

namespace Server::SurveyPage {

// The form posts back to `action` with the type and, when known, the device.
SafeHtml Form(const std::string& action, const std::string& type, const std::optional<std::string>& device);
SafeHtml Thanks();

} // namespace Server::SurveyPage
