/*
 * Reads the redemption catalogue from JSON and answers lookups on it. FindFile locates the file
 * from the levels folder, Load reads it, and Parse checks the text and builds the Catalogue. Parse
 * stops at the first fault and returns only an error, so a half-filled catalogue does not reach
 * the caller.
 */
#include "server/redeem/Catalogue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <fstream>
#include <set>
#include <sstream>

namespace Server {

namespace {

using nlohmann::json;

constexpr const char* kKeyTypes[] = {"CPF_CNPJ", "Email", "PhoneNumber", "RandomKey"};

// The type is tested first because get would throw on a value that is not a number; 5.0 is refused
// too, being a float in JSON terms. The bound keeps amounts, prices and product ids within a
// signed 32-bit integer.
bool PositivePoints(const json& value) {
    return value.is_number_integer() && value.get<int64_t>() > 0 && value.get<int64_t>() <= INT32_MAX;
}

} // namespace

bool Catalogue::Offers(int64_t amount) const {
    return std::find(amounts.begin(), amounts.end(), amount) != amounts.end();
}

// The pointer refers into products, so it is valid only while this Catalogue lives and its product
// list is unchanged.
const CatalogueProduct* Catalogue::Product(int64_t id) const {
    for (const CatalogueProduct& product : products)
        if (product.id == id)
            return &product;
    return nullptr;
}

Common::Result<Catalogue> Catalogue::Parse(const std::string& text) {
    // With exceptions switched off, malformed text gives a discarded value, which is no object and
    // so ends in the same error as a valid array or number.
    json root = json::parse(text, nullptr, false);
    if (!root.is_object())
        return Common::Error{"not a JSON object"};
    Catalogue catalogue;
    // root is not const on purpose: looking up a missing key then inserts a null, which fails the
    // type check below and is reported as a faulty field.
    const json& amounts = root["amounts"];
    if (!amounts.is_array() || amounts.empty())
        return Common::Error{"'amounts' must be a list of point amounts"};
    for (size_t i = 0; i < amounts.size(); ++i) {
        if (!PositivePoints(amounts[i]))
            return Common::Error{"amounts[" + std::to_string(i) + "] is not a positive 32-bit amount"};
        catalogue.amounts.push_back(amounts[i].get<int64_t>());
    }
    const json& products = root["products"];
    if (!products.is_array())
        return Common::Error{"'products' must be a list"};
    // Remembers the ids already taken. Product returns the first match, so a second product under
    // the same id could not be looked up.
    std::set<int64_t> ids;
    for (size_t i = 0; i < products.size(); ++i) {
        const json& p = products[i];
        const std::string where = "products[" + std::to_string(i) + "]";
        if (!p.is_object() || !PositivePoints(p["id"]) || !ids.insert(p["id"].get<int64_t>()).second)
            return Common::Error{where + ".id must be a positive number used once"};
        if (!p["name"].is_string() || p["name"].get<std::string>().empty())
            return Common::Error{where + ".name must be a text"};
        if (!PositivePoints(p["points"]))
            return Common::Error{where + ".points is not a positive 32-bit amount"};
        catalogue.products.push_back(
            {p["id"].get<int64_t>(), p["name"].get<std::string>(), p["points"].get<int64_t>()});
    }
    // Zero is accepted for both fields. They share one upper limit, 3650 * 86400 = 315360000,
    // although one counts days and the other seconds.
    for (const char* field : {"pixIntervalDays", "repeatWindowSeconds"}) {
        const json& value = root[field];
        if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 3650 * 86400)
            return Common::Error{std::string("'") + field + "' must be a whole number of 0 or more"};
    }
    catalogue.pixIntervalDays = root["pixIntervalDays"].get<int64_t>();
    catalogue.repeatWindowSeconds = root["repeatWindowSeconds"].get<int64_t>();
    // The client builds its key inputs from these in key-type order; the server only checks they are there.
    const json& keys = root["pixKeys"];
    // The length must equal that of kKeyTypes, since the loop below uses one index for both lists.
    if (!keys.is_array() || keys.size() != std::size(kKeyTypes))
        return Common::Error{"'pixKeys' must list the four key types"};
    for (size_t i = 0; i < keys.size(); ++i)
        if (!keys[i].is_object() || keys[i]["type"] != kKeyTypes[i] || !keys[i]["pattern"].is_string())
            return Common::Error{"pixKeys[" + std::to_string(i) + "] must be the " + kKeyTypes[i] +
                                 " key with its pattern"};
    return catalogue;
}

Common::Result<Catalogue> Catalogue::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in)
        return Common::Error{"cannot read the redemption catalogue '" + file.string() + "'"};
    std::stringstream text;
    text << in.rdbuf();
    // Parse knows nothing of files, so the path is put in front of its error here.
    auto parsed = Parse(text.str());
    if (!parsed)
        return Common::Error{file.string() + ": " + parsed.ErrorText()};
    return parsed;
}

std::optional<std::filesystem::path> Catalogue::FindFile(const std::filesystem::path& levelsFolder) {
    std::error_code ec;
    std::filesystem::path levels = levelsFolder;
    // A trailing slash leaves an empty last component, and parent_path would then only strip the
    // slash. Without this step "data/Levels/" would lead to data/Levels/Redeem instead of
    // data/Redeem.
    if (!levels.has_filename())
        levels = levels.parent_path(); // "data/Levels/"
    std::filesystem::path file = levels.parent_path() / "Redeem" / "Catalogue.json";
    // The error_code overload makes an unreadable or missing path count as not found instead of
    // throwing.
    if (std::filesystem::is_regular_file(file, ec))
        return file;
    return std::nullopt;
}

} // namespace Server
