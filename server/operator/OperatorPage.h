// The frame of every operator page: the security headers (no script at all, nothing from elsewhere, no
// frame, no cache) and the replies a refused request gets.
#pragma once

#include "server/http/Html.h"
#include "server/http/Reply.h"
#include "server/operator/OperatorGate.h"

#include <string>

namespace Server::OperatorPage {

inline constexpr const char* kSignIn = "/operator/signin";
inline constexpr const char* kSignOut = "/operator/signout";

// The page with the operator's headers.
Reply Html(int status, const SafeHtml& page);
// 303 to the path: after a POST the browser loads the page instead of holding a form it could send again.
Reply SeeOther(const std::string& path);
// What a request the gate turned away gets: the sign-in page for a page, 403 for a change.
Reply Refused(OperatorGate::Verdict verdict, const std::string& what);
// The sign-out form with the session's CSRF token, for the top of each page.
SafeHtml SignOutForm(const std::string& csrf);

} // namespace Server::OperatorPage
