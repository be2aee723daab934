// Every status and action against the one table: four steps exist, every other pair is refused.
#include "server/redeem/RedemptionStates.h"

#include <gtest/gtest.h>

using namespace Server;

namespace {

// Feeds the twelve pairs of the four statuses and three actions listed here to Next, then sends
// the names of statuses and kinds through their parsers. Both tests are plain value checks without
// a store, so they share no state and can run in any order.
TEST(RedemptionStatesTest, OnlyTheFourStepsOfTheTableExist) {
    using S = RedemptionStatus;
    using A = RedemptionAction;
    struct Case {
        S from;
        A action;
        // Empty where the pair is refused. Rejected and Paid have no way out, while Approved can
        // still turn to Rejected before it is paid.
        std::optional<S> to;
    };
    const std::vector<Case> cases = {
        {S::Pending, A::Approve, S::Approved},
        {S::Pending, A::Reject, S::Rejected},
        {S::Pending, A::Pay, {}},
        {S::Approved, A::Approve, {}},
        {S::Approved, A::Reject, S::Rejected},
        {S::Approved, A::Pay, S::Paid},
        {S::Rejected, A::Approve, {}},
        {S::Rejected, A::Reject, {}},
        {S::Rejected, A::Pay, {}},
        {S::Paid, A::Approve, {}},
        {S::Paid, A::Reject, {}},
        {S::Paid, A::Pay, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RedemptionStates::Next(c.from, c.action), c.to)
            << RedemptionStates::Name(c.from) << " " << RedemptionStates::Name(c.action);
}

TEST(RedemptionStatesTest, NamesReadBack) {
    for (auto s : {RedemptionStatus::Pending, RedemptionStatus::Approved, RedemptionStatus::Rejected,
                   RedemptionStatus::Paid})
        EXPECT_EQ(RedemptionStates::ParseStatus(RedemptionStates::Name(s)), s);
    for (auto k : {RedemptionKind::Pix, RedemptionKind::PaypalNational, RedemptionKind::PaypalInternational,
                   RedemptionKind::Product, RedemptionKind::Trade})
        EXPECT_EQ(RedemptionStates::ParseKind(RedemptionStates::Name(k)), k);
    // Paid reads back through its own name above, so a capitalised "Paid" must not be let through
    // as a near match.
    EXPECT_FALSE(RedemptionStates::ParseStatus("Paid"));
    EXPECT_FALSE(RedemptionStates::ParseKind(""));
}

} // namespace
