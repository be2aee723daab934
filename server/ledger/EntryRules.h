// Which ledger types the server accepts, which of them book once per device, and the amounts allowed per
// type.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Server {

struct TypeRule {
    std::string prefix;
    int64_t minPoints;
    int64_t maxPoints;
    bool onceByPrefix; // every type of this prefix names a one-off event
};

struct TypeCheck {
    const TypeRule* rule = nullptr; // null when the type is not accepted
    bool once = false;
    std::string error;
    std::optional<int64_t> level; // N of "level_N"
};

class EntryRules {
public:
    // The types the game books, with amount ranges a little wider than the game's own values.
    static EntryRules Defaults();
    // Reads {"rules":[{"prefix":"level_","min":0,"max":10,"once":true},...]}; the error names the rule.
    static std::optional<EntryRules> FromJson(const std::string& text, std::string& error);

    TypeCheck Check(std::string_view type) const;
    // Amount inside the range of the type's rule; the error text is the reply's.
    std::optional<std::string> CheckAmount(const TypeCheck& check, int64_t points) const;

    static bool EndsInHash(std::string_view type);

    std::vector<TypeRule> rules; // longest prefix wins
};

} // namespace Server
