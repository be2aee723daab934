// The one request both invite flows send for a friend's code: the spinner is up while it runs, and an
// accepted code is remembered so that its reward is not asked for again.
#pragma once

#include "engine/routine/Routine.h"
#include "src/net/URLId.h"
#include "src/referral/ReferralReplies.h"

#include <optional>
#include <string>

namespace Tovaro::Referral {

struct FriendCodeAnswer {
    bool sent = false;                             // false: no address for the request, nothing was sent
    std::optional<ResultSetIndicatedByCode> reply; // none when the request failed
    bool Accepted() const { return reply && reply->success; }
};

Engine::Routine SendFriendCode(const LocalizeURL::URLId& urlId, std::string friendCode,
                               FriendCodeAnswer& answer);

} // namespace Tovaro::Referral
