// HTML from one template helper: a page is a template with {{name}} slots, and every text put into a slot is
// escaped; only what another template rendered goes in unescaped.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Server {

// HTML that a template produced; the only kind of value a slot takes as it is.
class SafeHtml {
public:
    SafeHtml() = default;
    const std::string& Text() const { return text; }
    static SafeHtml Join(const std::vector<SafeHtml>& parts);

private:
    friend class HtmlTemplate;
    explicit SafeHtml(std::string text) : text(std::move(text)) {}
    std::string text;
};

using HtmlValue = std::variant<std::string, SafeHtml>;
using HtmlValues = std::map<std::string, HtmlValue, std::less<>>;

class HtmlTemplate {
public:
    // Throws std::logic_error on a slot that is not closed or whose name is not letters, digits and '_', so
    // a broken page fails when the server starts, not when someone opens it.
    explicit HtmlTemplate(std::string_view text);

    // Throws std::logic_error when a slot has no value or a value has no slot: a misspelt name is a bug.
    SafeHtml Render(const HtmlValues& values) const;
    const std::vector<std::string>& Slots() const { return slots; }

    // & < > " ' as character references, so a value is inert in text and in quoted attributes alike.
    static std::string Escape(std::string_view text);
    // A whole page for an error reply: the status and the message, escaped.
    static std::string ErrorPage(int status, std::string_view message);

private:
    std::vector<std::string> literals; // one more than slots: literal, slot, literal, ...
    std::vector<std::string> slots;
};

} // namespace Server
