// The life of a redemption as one table: pending to approved or rejected, approved to paid or rejected;
// nothing else. Every status change of a record is looked up here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Server {

enum class RedemptionStatus { Pending, Approved, Rejected, Paid };
enum class RedemptionAction { Approve, Reject, Pay };

enum class RedemptionKind { Pix, PaypalNational, PaypalInternational, Product, Trade };

namespace RedemptionStates {

// The status the action leads to from this one, or nothing when the table has no such step.
std::optional<RedemptionStatus> Next(RedemptionStatus from, RedemptionAction action);

const char* Name(RedemptionStatus status);
const char* Name(RedemptionAction action);
const char* Name(RedemptionKind kind);
std::optional<RedemptionStatus> ParseStatus(std::string_view text);
std::optional<RedemptionKind> ParseKind(std::string_view text);

// Open: the request still waits for the operator (pending or approved); its debit is not final yet.
bool IsOpen(RedemptionStatus status);

} // namespace RedemptionStates

} // namespace Server
