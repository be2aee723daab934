/*
 * Answers with the pages stored under a list's name, copied field by field into a JSON array in
 * the order the store returns them. The handler holds the store by reference, so the store must
 * outlive the router.
 */
#include "server/routes/PagesRoutes.h"

#include "server/log/Log.h"
#include "server/pages/ModalPages.h"
#include "server/store/Store.h"

#include <nlohmann/json.hpp>

namespace Server::PagesRoutes {

namespace {

using boost::asio::awaitable;
using nlohmann::json;

struct ListArgs {
    std::string list;
};

awaitable<Reply> List(Store& store, ListArgs a);

} // namespace

void Register(Router& router, Store& store) {
    router.Add(Get<ListArgs>(
        kPath, {Bind(&ListArgs::list, ParamRule::Text("list", 64, std::string(kIdentifierChars)))},
        [&store](ListArgs a, const Request&) { return List(store, std::move(a)); }));
}

namespace {

awaitable<Reply> List(Store& store, ListArgs a) {
    try {
        auto pages = store.Read([&](SqlConnection& conn) { return ModalPages::List(conn, a.list); });
        // Made an array explicitly: a default json value is null, and a list without pages would
        // then answer null instead of [].
        json data = json::array();
        for (const auto& page : pages)
            data.push_back({{"ordering", page.ordering},
                            {"title", page.title},
                            {"description", page.description},
                            {"img_path", page.imgPath}});
        co_return Reply::Ok(json{{"success", true}, {"status", "ok"}, {"data", data}});
    } catch (const SqlError& e) {
        // The database's own message goes to the log only; the client gets a general text.
        Log::Error(std::string(kPath) + ": " + e.what());
        co_return Reply::Error(503, "storage unavailable");
    }
}

} // namespace

} // namespace Server::PagesRoutes
