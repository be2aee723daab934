// The one e-mail check request both checks send: the endpoint formatted with the device identifier, the
// reply stored through the hook. The callback gets the answer, or nothing when the request failed.
#pragma once

#include "engine/routine/Routine.h"
#include "src/account/UrlEmailCheck.h"
#include "src/net/URLId.h"

#include <functional>
#include <optional>

namespace Tovaro::Account {

Engine::Routine RequestEmailCheck(LocalizeURL::URLId url,
                                  std::function<void(std::optional<UrlEmailCheck>)> done);

} // namespace Tovaro::Account
