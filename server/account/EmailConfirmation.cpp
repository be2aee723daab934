/*
 * Reads the registration row anew on each call, so a device without one answers false.
 */
#include "server/account/EmailConfirmation.h"

#include "server/account/Registrations.h"

namespace Server::Account {

bool IsEmailConfirmed(SqlConnection& conn, const std::string& device) {
    auto registration = Registrations::Get(conn, device);
    return registration && registration->confirmedAtMs.has_value();
}

} // namespace Server::Account
