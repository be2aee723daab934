// The redemption price list: the amounts of points the redemption menu offers, the products with their
// prices, and the intervals of the Pix and repeat rules, loaded from the file the game ships.
#pragma once

#include "common/Result.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Server {

struct CatalogueProduct {
    int64_t id = 0;
    std::string name;
    int64_t points = 0;
};

struct Catalogue {
    std::vector<int64_t> amounts;
    std::vector<CatalogueProduct> products;
    int64_t pixIntervalDays = 7;
    int64_t repeatWindowSeconds = 60;

    bool Offers(int64_t amount) const;
    const CatalogueProduct* Product(int64_t id) const;

    // The file's text checked whole: one fault loads nothing and names the field.
    static Common::Result<Catalogue> Parse(const std::string& text);
    static Common::Result<Catalogue> Load(const std::filesystem::path& file);
    // data/Redeem/Catalogue.json beside the shipped levels' folder.
    static std::optional<std::filesystem::path> FindFile(const std::filesystem::path& levelsFolder);
};

} // namespace Server
