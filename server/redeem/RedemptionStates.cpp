/*
 * Holds the allowed status changes of a redemption and the text names of its enums. Next searches
 * the step table, while Name and the Parse functions use the name arrays in both directions, with
 * the enum value as the index. Those names are also what the database stores.
 */
#include "server/redeem/RedemptionStates.h"

#include <array>

namespace Server::RedemptionStates {

namespace {

struct Step {
    RedemptionStatus from;
    RedemptionAction action;
    RedemptionStatus to;
};

// Rejected and Paid never stand on the left, which makes them final. A new step added here is at
// once allowed for every caller of Next.
constexpr std::array<Step, 4> kSteps = {{
    {RedemptionStatus::Pending, RedemptionAction::Approve, RedemptionStatus::Approved},
    {RedemptionStatus::Pending, RedemptionAction::Reject, RedemptionStatus::Rejected},
    {RedemptionStatus::Approved, RedemptionAction::Pay, RedemptionStatus::Paid},
    {RedemptionStatus::Approved, RedemptionAction::Reject, RedemptionStatus::Rejected},
}};

// Each array must follow the order of its enum, since the position is the value. Changing a name
// would also leave stored rows unreadable and miss the SQL that spells it out.
constexpr std::array<const char*, 4> kStatusNames = {"pending", "approved", "rejected", "paid"};
constexpr std::array<const char*, 3> kActionNames = {"approve", "reject", "pay"};
constexpr std::array<const char*, 5> kKindNames = {"pix", "paypal_national", "paypal_international",
                                                   "product", "trade"};

} // namespace

std::optional<RedemptionStatus> Next(RedemptionStatus from, RedemptionAction action) {
    for (const Step& step : kSteps)
        if (step.from == from && step.action == action)
            return step.to;
    return std::nullopt;
}

const char* Name(RedemptionStatus status) {
    return kStatusNames[static_cast<size_t>(status)];
}

const char* Name(RedemptionAction action) {
    return kActionNames[static_cast<size_t>(action)];
}

const char* Name(RedemptionKind kind) {
    return kKindNames[static_cast<size_t>(kind)];
}

// The comparison is exact, so "Paid" is not a status although "paid" is. The caller decides what
// an unknown name means.
std::optional<RedemptionStatus> ParseStatus(std::string_view text) {
    for (size_t i = 0; i < kStatusNames.size(); ++i)
        if (text == kStatusNames[i])
            return static_cast<RedemptionStatus>(i);
    return std::nullopt;
}

std::optional<RedemptionKind> ParseKind(std::string_view text) {
    for (size_t i = 0; i < kKindNames.size(); ++i)
        if (text == kKindNames[i])
            return static_cast<RedemptionKind>(i);
    return std::nullopt;
}

bool IsOpen(RedemptionStatus status) {
    return status == RedemptionStatus::Pending || status == RedemptionStatus::Approved;
}

} // namespace Server::RedemptionStates
