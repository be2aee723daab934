/*
 * Keeps header fields as a plain list in the order they were added, so repeated names survive.
 * Each lookup walks the list and compares through SameName, which folds ASCII letters only.
 */
#include "server/http/Headers.h"

#include <algorithm>

namespace Server {

bool Headers::SameName(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::optional<std::string_view> Headers::Get(std::string_view name) const {
    // The view points into the stored value, so it must not be used after the fields are changed.
    for (const auto& [n, v] : fields)
        if (SameName(n, name))
            return std::string_view(v);
    return std::nullopt;
}

std::vector<std::string_view> Headers::All(std::string_view name) const {
    std::vector<std::string_view> values;
    for (const auto& [n, v] : fields)
        if (SameName(n, name))
            values.emplace_back(v);
    return values;
}

void Headers::Add(std::string name, std::string value) {
    fields.emplace_back(std::move(name), std::move(value));
}

void Headers::Set(std::string name, std::string value) {
    // The replacement goes to the end of the list, not to the place of the old field.
    Remove(name);
    Add(std::move(name), std::move(value));
}

void Headers::Remove(std::string_view name) {
    // The name must not be a view into this list, since erasing moves the strings while they are
    // still being compared.
    std::erase_if(fields, [&](const auto& field) { return SameName(field.first, name); });
}

} // namespace Server
