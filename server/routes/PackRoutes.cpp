/*
 * Tells a client whether a newer level pack exists and serves a pack's bytes. The check compares
 * the client's version with the current pack and, if that is newer, hands out a link that leads
 * back to the second route here. The packs come from the store on each request; a storage error is
 * logged in full and answered with a plain 503.
 */
#include "server/routes/PackRoutes.h"

#include "common/EndpointIds.h"
#include "server/http/Download.h"
#include "server/log/Log.h"
#include "server/packs/LevelPacks.h"
#include "server/store/Store.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Server::PackRoutes {

namespace {

namespace Ids = Common::EndpointIds;
using boost::asio::awaitable;
using nlohmann::json;

struct VerifyArgs {
    int64_t versionCode = 0;
};

struct PackArgs {
    int64_t version = 0;
};

awaitable<Reply> Verify(Store& store, VerifyArgs a, const Request& request);
awaitable<Reply> Pack(Store& store, PackDelivery delivery, PackArgs a, const Request& request);

} // namespace

void Register(Router& router, Store& store, PackDelivery delivery) {
    router.Add(
        Get<VerifyArgs>(Ids::kVerifyDownloadLevels.path,
                        {Bind(&VerifyArgs::versionCode, ParamRule::Integer("version_code", 0, INT32_MAX))},
                        [&store](VerifyArgs a, const Request& r) { return Verify(store, a, r); }));
    // The delivery setting is copied into the handler, while the store is held by reference and
    // must outlive the router.
    router.Add(Get<PackArgs>(
        kDownloadPath, {Bind(&PackArgs::version, ParamRule::Integer("version", 1, INT32_MAX))},
        [&store, delivery](PackArgs a, const Request& r) { return Pack(store, delivery, a, r); }));
}

namespace {

// The link names the host the game asked, so it downloads from the server it verified with; a Host header
// that is not a plain host and port gets the loopback address instead.
std::string BaseOf(const Request& request) {
    std::string host(request.headers.Get("Host").value_or(""));
    // Brackets and colons allow an IPv6 address and a port, as in [::1]:8080. Characters such as
    // '/', '?' and '@' are left out, so the header cannot add a path or a user part to the link.
    // The fallback carries no port.
    const bool plain =
        !host.empty() && host.size() <= 255 && std::all_of(host.begin(), host.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                   c == '-' || c == ':' || c == '[' || c == ']';
        });
    return "http://" + (plain ? host : std::string("127.0.0.1"));
}

awaitable<Reply> Verify(Store& store, VerifyArgs a, const Request& request) {
    try {
        auto current = store.Read([](SqlConnection& conn) { return LevelPacks::Current(conn); });
        // An equal version counts as up to date. With pack 7 current, a client at 7 gets false,
        // and one at 6 gets a link ending in /levels/pack?version=7.
        if (!current || current->version <= a.versionCode)
            co_return Reply::Ok(json{{"success", false}});
        co_return Reply::Ok(
            json{{"success", true},
                 {"link", BaseOf(request) + kDownloadPath + "?version=" + std::to_string(current->version)},
                 {"file_name", std::to_string(current->version)},
                 {"size", current->size},
                 {"sha256", current->sha256}});
    } catch (const SqlError& e) {
        Log::Error(std::string(Ids::kVerifyDownloadLevels.path) + ": " + e.what());
        co_return Reply::Error(503, "storage unavailable");
    }
}

awaitable<Reply> Pack(Store& store, PackDelivery delivery, PackArgs a, const Request& request) {
    try {
        // Reads the version asked for, not the current one, so a link handed out earlier still
        // works after a newer pack arrives, as long as the store keeps the old one.
        auto bytes = store.Read([&a](SqlConnection& conn) { return LevelPacks::Bytes(conn, a.version); });
        if (!bytes)
            co_return Reply::Error(404, "no level pack " + std::to_string(a.version));
        Reply reply = Download::Serve(request, "application/octet-stream", std::move(*bytes));
        reply.paceBytesPerSecond = delivery.bytesPerSecond;
        co_return reply;
    } catch (const SqlError& e) {
        Log::Error(std::string(kDownloadPath) + ": " + e.what());
        co_return Reply::Error(503, "storage unavailable");
    }
}

} // namespace

} // namespace Server::PackRoutes
