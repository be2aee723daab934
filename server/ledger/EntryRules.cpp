#include "server/ledger/EntryRules.h"

#include "common/Hex.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace Server {

EntryRules EntryRules::Defaults() {
    EntryRules r;
    r.rules = {
        {"level_", 0, 10, true},          {"daily_challenge_", 0, 1000, true},
        {"offerwall_", 0, 100000, true},  {"i_was_indicated_", 0, 40, true},
        {"i_indicated_", 0, 40, true},    {"pix_transfer_", -1000000, -1, false},
        {"paypal_", -1000000, -1, false}, {"inter_paypal_", -1000000, -1, false},
    };
    return r;
}

std::optional<EntryRules> EntryRules::FromJson(const std::string& text, std::string& error) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("rules") || !doc["rules"].is_array()) {
        error = "ledger rules: expected an object with an array \"rules\"";
        return std::nullopt;
    }
    EntryRules r;
    size_t index = 0;
    for (const auto& item : doc["rules"]) {
        std::string where = "ledger rules: rule " + std::to_string(index++);
        if (!item.is_object() || !item.contains("prefix") || !item["prefix"].is_string() ||
            !item.contains("min") || !item["min"].is_number_integer() || !item.contains("max") ||
            !item["max"].is_number_integer()) {
            error = where + " needs a text \"prefix\" and whole numbers \"min\" and \"max\"";
            return std::nullopt;
        }
        if (item.contains("once") && !item["once"].is_boolean()) {
            error = where + ": \"once\" must be true or false";
            return std::nullopt;
        }
        TypeRule rule{item["prefix"].get<std::string>(), item["min"].get<int64_t>(),
                      item["max"].get<int64_t>(), item.value("once", false)};
        if (rule.prefix.empty() || rule.minPoints > rule.maxPoints || rule.minPoints < INT32_MIN ||
            rule.maxPoints > INT32_MAX) {
            error = where + " (\"" + rule.prefix + "\") has an empty prefix or an invalid range";
            return std::nullopt;
        }
        r.rules.push_back(std::move(rule));
    }
    return r;
}

bool EntryRules::EndsInHash(std::string_view type) {
    if (type.size() < 32)
        return false;
    std::string_view tail = type.substr(type.size() - 32);
    bool allHex = std::all_of(tail.begin(), tail.end(), Common::Hex::IsDigit);
    // The hash is a suffix of its own, not the tail of a longer hex run such as a 40-digit id.
    return allHex && (type.size() == 32 || type[type.size() - 33] == '_');
}

TypeCheck EntryRules::Check(std::string_view type) const {
    TypeCheck check;
    for (const TypeRule& rule : rules) {
        if (type.size() > rule.prefix.size() && type.substr(0, rule.prefix.size()) == rule.prefix &&
            (!check.rule || rule.prefix.size() > check.rule->prefix.size()))
            check.rule = &rule;
    }
    if (!check.rule) {
        check.error = "unknown ledger type '" + std::string(type) + "'";
        return check;
    }
    check.once = check.rule->onceByPrefix || EndsInHash(type);
    if (check.rule->prefix == "level_") {
        std::string_view rest = type.substr(check.rule->prefix.size());
        int64_t n = 0;
        auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
        if (ec == std::errc{} && ptr == rest.data() + rest.size() && n >= 0)
            check.level = n;
    }
    return check;
}

std::optional<std::string> EntryRules::CheckAmount(const TypeCheck& check, int64_t points) const {
    if (points < check.rule->minPoints || points > check.rule->maxPoints)
        return "points " + std::to_string(points) + " out of range for type '" + check.rule->prefix +
               "...' (" + std::to_string(check.rule->minPoints) + " to " +
               std::to_string(check.rule->maxPoints) + ")";
    return std::nullopt;
}

} // namespace Server
