// The store server's tournament replies: the state of the player's subscription and the result of a
// pre-subscription, whose statuses arrive as numbers or as their names.
#pragma once

#include "engine/record/Record.h"

#include <array>
#include <tuple>
#include <utility>

namespace Tovaro::Events {

// Defines the two reply records and the tables that let a record reader fill them. Fields() ties
// each key to its member, and the EnumNames specialisations pair each status with the name it may
// arrive under. The enum numbers are also values the server sends, so they must not be renumbered.
enum class SubscribedStatus { not_subscribed = 0, unfinished_group = 1, finished_group = 2 };
// The two enums number the same name differently: finished_group is 1 here and 2 in
// SubscribedStatus, so a number from one reply means nothing in the other.
enum class GroupStatus {
    user_subscribed = 0,
    finished_group = 1,
    completed_subscription = 2,
    failed_subscription = 3
};

struct TournamentSubscriptionStatus {
    bool success = false;
    SubscribedStatus status = SubscribedStatus::not_subscribed;

    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("success", &TournamentSubscriptionStatus::success),
                               Engine::MakeEnumByNameField("status", &TournamentSubscriptionStatus::status));
    }
};

// success starts false, so a record that was never filled counts as a failure; status starts at a
// real value and has meaning only beside a true success.
struct TournamentGroupStatus {
    bool success = false;
    GroupStatus status = GroupStatus::user_subscribed;

    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("success", &TournamentGroupStatus::success),
                               Engine::MakeEnumByNameField("status", &TournamentGroupStatus::status));
    }
};

} // namespace Tovaro::Events

namespace Engine {

template <> struct EnumNames<Tovaro::Events::SubscribedStatus> {
    using E = Tovaro::Events::SubscribedStatus;
    static constexpr std::array values{std::pair{E::not_subscribed, "not_subscribed"},
                                       std::pair{E::unfinished_group, "unfinished_group"},
                                       std::pair{E::finished_group, "finished_group"}};
};

// A value added to the enum needs its pair here as well, or its name has no entry to match.
template <> struct EnumNames<Tovaro::Events::GroupStatus> {
    using E = Tovaro::Events::GroupStatus;
    static constexpr std::array values{std::pair{E::user_subscribed, "user_subscribed"},
                                       std::pair{E::finished_group, "finished_group"},
                                       std::pair{E::completed_subscription, "completed_subscription"},
                                       std::pair{E::failed_subscription, "failed_subscription"}};
};

} // namespace Engine
