// The invite code of each device: issued once, the same on every later request.
#pragma once

#include "server/store/SqlConnection.h"

#include <optional>
#include <string>
#include <vector>

namespace Server::InviteCodes {

// The device's code, issued now when it has none. Runs inside the caller's write transaction; two first
// requests of one device, or two devices drawing the same code, are settled by the table's unique keys.
std::string Issue(SqlConnection& conn, const std::string& device);

// Gives a device that has none a code the operator chose (a code restored for a player, a known code for a
// test). Empty when stored; else why not: not of the alphabet and length, held by another device, or the
// device holds another code.
std::string Assign(SqlConnection& conn, const std::string& device, const std::string& code);

std::optional<std::string> OfDevice(SqlConnection& conn, const std::string& device);
std::optional<std::string> DeviceOf(SqlConnection& conn, const std::string& code);

} // namespace Server::InviteCodes
