/*
 * Parses page templates once and fills them many times. The constructor cuts the text into
 * literals and slot names, and Render interleaves them again with the values, escaping plain
 * strings and copying SafeHtml as it is. Since Render returns SafeHtml, its result can fill a slot
 * of another template, alone or combined through Join.
 */
#include "server/http/Html.h"

#include <set>
#include <stdexcept>

namespace Server {

SafeHtml SafeHtml::Join(const std::vector<SafeHtml>& parts) {
    std::string text;
    for (const SafeHtml& part : parts)
        text += part.text;
    return SafeHtml(std::move(text));
}

HtmlTemplate::HtmlTemplate(std::string_view text) {
    size_t at = 0;
    for (;;) {
        size_t open = text.find("{{", at);
        if (open == std::string_view::npos) {
            // The rest after the last slot is stored even when empty, which keeps one more literal
            // than slots. "a{{x}}b" gives the literals "a" and "b" and the slot "x"; text without
            // slots gives a single literal.
            literals.emplace_back(text.substr(at));
            break;
        }
        size_t close = text.find("}}", open + 2);
        if (close == std::string_view::npos)
            throw std::logic_error("template slot at byte " + std::to_string(open) + " is not closed");
        std::string name(text.substr(open + 2, close - open - 2));
        if (name.empty())
            throw std::logic_error("template slot at byte " + std::to_string(open) + " has no name");
        for (char c : name)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
                throw std::logic_error("template slot '" + name + "' is not letters, digits and '_'");
        literals.emplace_back(text.substr(at, open - at));
        slots.push_back(std::move(name));
        at = close + 2;
    }
}

SafeHtml HtmlTemplate::Render(const HtmlValues& values) const {
    std::set<std::string, std::less<>> used;
    // The constructor stores at least one literal, so index 0 exists even for an empty template.
    std::string out = literals[0];
    for (size_t i = 0; i < slots.size(); ++i) {
        auto it = values.find(slots[i]);
        if (it == values.end())
            throw std::logic_error("template slot '" + slots[i] + "' has no value");
        // A name may appear in several slots and be filled from one value; the set records it once
        // for the check after the loop.
        used.insert(slots[i]);
        if (const auto* text = std::get_if<std::string>(&it->second))
            out += Escape(*text);
        else
            out += std::get<SafeHtml>(it->second).Text();
        out += literals[i + 1];
    }
    for (const auto& [name, value] : values)
        if (!used.count(name))
            throw std::logic_error("template has no slot '" + name + "'");
    return SafeHtml(std::move(out));
}

std::string HtmlTemplate::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Each character is looked at once and the output is never scanned again, so the '&' of an
    // inserted reference is not escaped a second time.
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string HtmlTemplate::ErrorPage(int status, std::string_view message) {
    // Parsed on the first call and shared by later ones; Render is const and leaves it unchanged.
    static const HtmlTemplate page(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>{{status}}"
        "</title></head>\n<body><h1>{{status}}</h1><p>{{message}}</p></body></html>\n");
    return page.Render({{"status", std::to_string(status)}, {"message", std::string(message)}}).Text();
}

} // namespace Server
