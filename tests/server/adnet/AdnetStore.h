// A fresh SQLite store with the advert and offer ledger rules, and a few shortcuts the adnet tests share.
#pragma once

#include "server/adnet/AdLedgerRules.h"
#include "server/ledger/EntryRules.h"
#include "server/ledger/Ledger.h"
#include "server/store/Store.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace AdnetTest {

class AdnetStore : public testing::Test {
protected:
    void SetUp() override {
        Server::StoreConfig config;
        config.sqlitePath = (TestSupport::FreshTempDir("adnet") / "server.db").string();
        store = Server::Store::Open(config);
        Server::AdLedgerRules::Add(rules);
    }
    // One write transaction, with the job's result.
    template <typename F> auto Write(F&& f) {
        using R = std::invoke_result_t<F&, Server::SqlConnection&>;
        if constexpr (std::is_void_v<R>) {
            store->Write(f);
        } else {
            std::optional<R> result;
            store->Write([&](Server::SqlConnection& c) { result.emplace(f(c)); });
            return std::move(*result);
        }
    }
    // A device the server knows, as after its first session.
    void Known(const std::string& device) {
        Write([&](Server::SqlConnection& c) { Server::Ledger::StoreSession(c, device); });
    }
    int64_t Balance(const std::string& device) {
        auto d = store->Read([&](Server::SqlConnection& c) { return Server::Ledger::Device(c, device); });
        return d ? d->balance : 0;
    }
    Server::LedgerResult Gain(const std::string& device, const std::string& type, int64_t points,
                              const std::string& source = "app") {
        return Write([&](Server::SqlConnection& c) {
            return Server::Ledger::Book(c, rules, Server::LedgerRequest{device, type, points, source, ""});
        });
    }

    Server::EntryRules rules{Server::LedgerSettings{60, 10}};
    std::unique_ptr<Server::Store> store;
};

} // namespace AdnetTest
