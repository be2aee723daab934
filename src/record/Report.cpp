#include "src/record/Report.h"

#include "engine/culture/Culture.h"
#include "engine/text/NumberFormat.h"

#include <algorithm>

std::string Report::ToString() const {
    auto level = Engine::NumberFormat::Integer(current_level, "00", Engine::Culture::Current());
    return "ID:" + onesignal_id + " Level:" + (level ? *level : std::to_string(current_level)) +
           " Watched Videos: Extra Moves:" + std::to_string(extra_moves) +
           "Extra Time:" + std::to_string(extra_time) + " Bomb:" + std::to_string(bomb) +
           " Explode Area:" + std::to_string(explode_area) + " Fress Movie:" + std::to_string(free_movie);
}

std::string Report::ToLogString() const {
    Report masked = *this;
    const size_t keep = std::min<size_t>(4, onesignal_id.size());
    masked.onesignal_id = "..." + onesignal_id.substr(onesignal_id.size() - keep);
    return masked.ToString();
}
