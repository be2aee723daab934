#include "server/http/Eviction.h"

namespace Server {

std::optional<size_t> Eviction::Choose(const std::vector<ConnectionState>& open,
                                       std::chrono::steady_clock::time_point now,
                                       std::chrono::milliseconds firstRequestGrace) {
    std::optional<size_t> silent, idle;
    for (size_t i = 0; i < open.size(); ++i) {
        const ConnectionState& c = open[i];
        if (c.busy || c.leaving)
            continue;
        // A socket that has said nothing useful for its grace is what idle floods and slow clients are made
        // of.
        if (!c.answeredAny && now - c.acceptedAt >= firstRequestGrace &&
            (!silent || c.acceptedAt < open[*silent].acceptedAt))
            silent = i;
        if (!idle || c.idleSince < open[*idle].idleSince)
            idle = i;
    }
    return silent ? silent : idle;
}

} // namespace Server
