// The account routes: the game's registration and e-mail check, the confirmation page its mails link to,
// and the postal-code lookup stand-in.
#pragma once

#include "server/account/AccountSettings.h"
#include "server/http/Router.h"
#include "server/routes/RouteServices.h"

namespace Server {
class Mailer;
}

namespace Server::AccountRoutes {

// The confirmation page, under the site's "/site" prefix: settings.siteHost + "/email/confirm?token=T".
inline constexpr const char* kConfirmPath = "/site/email/confirm";
// The postal-code lookup service's stand-in: ${storeHost}/viacep + "/ws/{cep}/json/".
inline constexpr const char* kPostalCodePath = "/viacep/ws/{cep}/json/";

// GET EndpointIds::kUserRegister.path ?onesignal_id&name&email&postal_code&birth_date&gender: every value
//   checked (400 names the field), the registration stored, a confirmation mailed; {"success": true}.
// GET EndpointIds::kEmailCheck.path ?onesignal_id: {"success": confirmed, "data": ...}, never an HTTP error
//   for an unconfirmed or unknown device.
// GET kConfirmPath ?token: an HTML page saying what the link did.
// GET kPostalCodePath: the address, {"erro": true} for an unknown code, 400 for one that is not 8 digits.
// The settings and the mailer must outlive the router.
void Register(Router& router, const RouteServices& services, const AccountSettings& settings, Mailer& mailer);

} // namespace Server::AccountRoutes
