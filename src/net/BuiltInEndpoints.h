// The two endpoints whose query parameters are built in code rather than written in the table's template.
#pragma once

#include "src/net/URLId.h"

#include <optional>
#include <string>

namespace LocalizeURL {

// "ZarleGainPoints" with onesignal_id, type, points.
const URLId& NewFlowPointsURLId();
// "VelmaroCallApi" with onesignal_id, last_level, zarle_points, invite_code, daily_reward_day.
const URLId& DataZarleApiURLId();

// The URLId the game itself uses for that endpoint id: a built-in one, or the plain id.
URLId URLIdAsTheGameBuildsIt(const std::string& id);

} // namespace LocalizeURL
