// The header fields of a request or a reply, looked up by name without regard to letter case.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Server {

class Headers {
public:
    // The first field of that name.
    std::optional<std::string_view> Get(std::string_view name) const;
    std::vector<std::string_view> All(std::string_view name) const;
    // Adds a field; a reply may carry several Set-Cookie fields.
    void Add(std::string name, std::string value);
    // Replaces every field of that name with this one.
    void Set(std::string name, std::string value);
    void Remove(std::string_view name);
    const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields; }

    static bool SameName(std::string_view a, std::string_view b);

private:
    std::vector<std::pair<std::string, std::string>> fields;
};

} // namespace Server
