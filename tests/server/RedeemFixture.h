// What the redemption tests set up: the shipped price list, a confirmed-e-mail check answered from a list
// the test fills, and a device with points, a country and referral money.
#pragma once

#include "common/PercentEncoding.h"
#include "server/country/DeviceCountries.h"
#include "server/ledger/Ledger.h"
#include "server/redeem/MoneyAccounts.h"
#include "server/redeem/RedeemSettings.h"
#include "server/store/Store.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace ServerTest {

// Devices the account side would report as confirmed; shared with the settings' check by pointer, so a
// test may confirm a device after the server started.
struct ConfirmedDevices {
    std::mutex mutex;
    std::set<std::string> devices;
    void Add(const std::string& device) {
        std::lock_guard lock(mutex);
        devices.insert(device);
    }
    bool Has(const std::string& device) {
        std::lock_guard lock(mutex);
        return devices.contains(device);
    }
};

inline Server::RedeemSettings RedeemTestSettings(const std::shared_ptr<ConfirmedDevices>& confirmed) {
    Server::RedeemSettings settings;
    auto catalogue = Server::Catalogue::Load(TestSupport::RepoRoot() / "data/Redeem/Catalogue.json");
    EXPECT_TRUE(catalogue.Ok()) << catalogue.ErrorText();
    if (catalogue)
        settings.catalogue = *catalogue;
    settings.confirmedEmail = [confirmed](Server::SqlConnection&, const std::string& device) {
        return confirmed->Has(device);
    };
    return settings;
}

// A device ready to redeem: confirmed, in the country, with the points and money given.
inline void SeedDevice(Server::Store& store, ConfirmedDevices& confirmed, const std::string& device,
                       int64_t points, const std::string& country = "BR", int64_t centavos = 0) {
    confirmed.Add(device);
    store.Write([&](Server::SqlConnection& c) {
        if (points > 0) {
            Server::LedgerRequest credit{device, Server::Ledger::kOperatorCredit, points, "operator",
                                         "test seed"};
            Server::Ledger::Book(c, Server::EntryRules{}, credit);
            // The seed is no news the device has to apply.
            c.Exec("DELETE FROM adjustments WHERE device_id = $1", {device});
        }
        Server::DeviceCountries::Record(c, {device, country, country, 0});
        if (centavos > 0)
            Server::MoneyAccounts::Move(c, device, centavos, "referral_fixture", std::nullopt);
    });
}

// The query of each request with valid values of every field; a test changes the one it is about.
using Query = std::map<std::string, std::string>;

inline std::string Target(const std::string& path, const Query& query) {
    std::string target = path + "?";
    for (const auto& [name, value] : query)
        target += name + "=" + Common::PercentEncoding::Encode(value) + "&";
    target.pop_back();
    return target;
}

inline Query PixQuery(const std::string& device, int64_t points) {
    return {{"onesignal_id", device},           {"name", "Ana Souza"},
            {"points", std::to_string(points)}, {"email", "ana@example.com"},
            {"pix_key_type", "CPF_CNPJ"},       {"pix_key", "529.982.247-25"},
            {"postal_code", "01310100"},        {"state", "SP"},
            {"phone", "+55 11 99999-9999"}};
}

inline Query PaypalQuery(const std::string& device, int64_t points, bool national) {
    return {{"onesignal_id", device},
            {"name", "Ana Souza"},
            {"paypal_email", "pay@example.com"},
            {"email", "ana@example.com"},
            {"postal_code", "00000000"},
            {"state", national ? "RJ" : "Lisboa"},
            {"phone", national ? "21988887777" : "+351 912 345 678"},
            {"country", national ? "Brasil" : "Portugal"},
            {"points", std::to_string(points)}};
}

inline Query ProductQuery(const std::string& device, int64_t id, int64_t points) {
    return {{"onesignal_id", device},
            {"fullname", "Ana Souza"},
            {"email", "ana@example.com"},
            {"phone", "11 99999-9999"},
            {"product_id", std::to_string(id)},
            {"product_point", std::to_string(points)},
            {"address", "Av. Paulista"},
            {"number", "1000"},
            {"city", "São Paulo"},
            {"neighborhood", "Bela Vista"},
            {"state", "SP"},
            {"cep", "01310-100"},
            {"reference_point", ""},
            {"complement", ""}};
}

} // namespace ServerTest
