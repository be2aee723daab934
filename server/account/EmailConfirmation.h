// The question other rooms of the server ask before they move points or goods: is the e-mail this device
// registered now a confirmed one? Read inside the caller's transaction, on its connection.
#pragma once

#include "server/store/SqlConnection.h"

#include <string>

namespace Server::Account {

// True only when the device has a registration and its current e-mail was confirmed by a link mailed to it
// (a later change of address makes it false until the new one is confirmed).
bool IsEmailConfirmed(SqlConnection& conn, const std::string& device);

} // namespace Server::Account
