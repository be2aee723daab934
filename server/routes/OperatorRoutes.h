// The operator pages, served only on the operator listener (its own loopback port): sign-in and sign-out,
// the ledger's totals and the system status as a page with a form, and the test clock.
#pragma once

#include "server/http/Router.h"
#include "server/operator/OperatorGate.h"
#include "server/routes/RouteServices.h"

namespace Server::OperatorRoutes {

inline constexpr const char* kHome = "/operator";
inline constexpr const char* kStatus = "/operator/status";
inline constexpr const char* kStatusClear = "/operator/status/clear";
inline constexpr const char* kClock = "/operator/clock";
inline constexpr const char* kClockClear = "/operator/clock/clear";

// Forms and JSON bodies of these pages are small; anything larger is refused unread.
inline constexpr size_t kBodyCap = 4096;

// Every page and change needs the gate's sign-in first.
void Register(Router& router, const RouteServices& services, OperatorGate& gate);

} // namespace Server::OperatorRoutes
