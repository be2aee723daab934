// The routes of tournaments, daily challenges and event days: the store's pre-subscription and verify-group
// paths, "GetChallenge", "SetChallengeAnswer", "EventDay", and the public standings page of a tournament.
#pragma once

#include "server/http/Router.h"
#include "server/routes/RouteServices.h"

namespace Server::EventRoutes {

inline constexpr const char* kStandingsPath = "/tournaments/standings";

// GET ServicePaths::kTournamentPreSubscription?onesignal_id=D: {"success": true, "status": S} with S 0
// placed, 1 placed and the group is full, 2 already subscribed, 3 no tournament open. GET
// ServicePaths::kTournamentVerifyGroup?onesignal_id=D: {"success": true, "status": S} with S 0 not
// subscribed, 1 a group still filling, 2 a full group.
// GET GetChallenge?onesignal_id=D: today's challenge {"success": true, "reference_id", "title",
// "description", "points", "url"}, or {"success": false} when there is none or D answered it. GET
// SetChallengeAnswer?onesignal_id=D&reference_id=R&points=P&answered=1: {"success": true} once per challenge
// served to D, else 400 with the reason. GET EventDay: {"success": true, "status": "ok", "date":
// {"sazonal_name": "Classic"|"Halloween"}}. GET kStandingsPath?id=T[&group=G]: the places of each group as an
// HTML page.
void Register(Router& router, const RouteServices& services);

} // namespace Server::EventRoutes
