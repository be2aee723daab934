// The route of the game's server-driven modal pages.
#pragma once

#include "server/http/Router.h"

namespace Server {
class Store;
}

namespace Server::PagesRoutes {

inline constexpr const char* kPath = "/api/modal/pages";

// GET kPath?list=NAME: {"success": true, "status": "ok", "data": [{"ordering", "title", "description",
// "img_path"}, ...]} in ordering order; a list without pages answers an empty data array.
void Register(Router& router, Store& store);

} // namespace Server::PagesRoutes
