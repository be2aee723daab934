/*
 * Wraps operator pages in their security headers and turns the gate's refusals into replies. Html
 * is for finished pages; Refused sends a browser to sign in or answers 403, depending on the
 * verdict.
 */
#include "server/operator/OperatorPage.h"

namespace Server::OperatorPage {

namespace {

// The button posts the hidden csrf field, which is what ForChange compares with the session's own.
const HtmlTemplate kSignOutForm(
    R"(<form method="post" action="/operator/signout"><input type="hidden" name="csrf" value="{{csrf}}">)"
    R"(<a href="/operator">Home</a> | <a href="/operator/redemptions">Redemptions</a> <button>Sign out</button>)"
    "</form>\n");

} // namespace

Reply Html(int status, const SafeHtml& page) {
    Reply reply = Reply::Html(status, page.Text());
    reply.SetHeader("Content-Security-Policy",
                    "default-src 'none'; form-action 'self'; frame-ancestors 'none'; base-uri 'none'");
    reply.SetHeader("Cache-Control", "no-store");
    reply.SetHeader("X-Content-Type-Options", "nosniff");
    // same-origin, not no-referrer: under no-referrer the browser sends "Origin: null" with its own forms.
    reply.SetHeader("Referrer-Policy", "same-origin");
    return reply;
}

Reply SeeOther(const std::string& path) {
    Reply reply = Reply::Html(303, "");
    reply.SetHeader("Location", path);
    return reply;
}

Reply Refused(OperatorGate::Verdict verdict, const std::string& what) {
    // Of the gate's checks only ForPage gives SignInFirst; ForChange gives Forbidden, because a
    // redirect would lose the posted form. Pass no Allowed verdict here: it would also end as a
    // 403.
    if (verdict == OperatorGate::Verdict::SignInFirst)
        return SeeOther(kSignIn);
    Reply reply = Reply::Html(
        403, HtmlTemplate::ErrorPage(403, what + ": refused (sign in, and use the page's own form)"));
    reply.SetHeader("Content-Security-Policy", "default-src 'none'");
    return reply;
}

SafeHtml SignOutForm(const std::string& csrf) {
    return kSignOutForm.Render({{"csrf", csrf}});
}

} // namespace Server::OperatorPage
