/*
 * Checks a registration's fields and, separately, stores it and decides whether a confirmation
 * mail follows. Register does not call Check, so the caller must do so first. The registration is
 * written even when no mail goes out; token and mail are written only for an unconfirmed address
 * with room under both caps.
 */
#include "server/account/Registering.h"

#include "server/account/ConfirmationTokens.h"
#include "server/account/Mailer.h"
#include "server/account/OutboxMailer.h"
#include "server/account/RegisterRules.h"

namespace Server::Registering {

namespace {

constexpr int64_t kDayMs = 24LL * 3600 * 1000;

} // namespace

std::optional<std::string> Check(const Registrations::Registration& r, int64_t nowMs) {
    if (auto error = RegisterRules::CheckName(r.name))
        return "name: " + *error;
    if (auto error = RegisterRules::CheckEmail(r.email))
        return "email: " + *error;
    if (auto error = RegisterRules::CheckCep(r.cep))
        return "postal_code: " + *error;
    if (auto error = RegisterRules::CheckBirthDate(r.birthDate, nowMs))
        return "birth_date: " + *error;
    if (auto error = RegisterRules::CheckGender(r.gender))
        return "gender: " + *error;
    return std::nullopt;
}

std::string ConfirmLink(const AccountSettings& settings, const std::string& token) {
    return settings.siteHost + "/email/confirm?token=" + token;
}

Outcome Register(SqlConnection& conn, Mailer& mailer, const AccountSettings& settings,
                 const Registrations::Registration& registration, const std::string& token, int64_t nowMs) {
    Outcome outcome;
    Registrations::Put(conn, registration, nowMs);
    // Read back after Put, which clears the confirmation when the address changes: a time still
    // present here belongs to this very address.
    auto stored = Registrations::Get(conn, registration.device);
    if (stored && stored->confirmedAtMs) {
        outcome.alreadyConfirmed = true;
        return outcome;
    }
    const int64_t since = nowMs - kDayMs;
    // The window is the last 24 hours, not the calendar day. With a cap of 3, the third mail goes
    // out because two are stored, and the fourth is held back.
    if (OutboxMailer::CountTo(conn, registration.email, since) >= settings.mailsPerAddressPerDay ||
        OutboxMailer::CountFor(conn, registration.device, since) >= settings.mailsPerDevicePerDay) {
        outcome.suppressed = true;
        return outcome;
    }
    // With confirmHours at 48 the token expires 172,800,000 ms after nowMs; the mail's text states
    // the same number of hours.
    ConfirmationTokens::Store(conn, token, registration.device, registration.email, nowMs,
                              nowMs + settings.confirmHours * 3600 * 1000);
    const std::string link = ConfirmLink(settings, token);
    Mail mail{registration.device,
              registration.email,
              "Tovaro: confirme seu e-mail",
              "Olá!\n\nPara confirmar este e-mail no Tovaro, abra o link abaixo em até " +
                  std::to_string(settings.confirmHours) + " horas:\n\n" + link +
                  "\n\nSe você não se cadastrou no Tovaro, ignore esta mensagem.\n",
              link,
              nowMs};
    outcome.mailId = mailer.Send(conn, mail);
    outcome.mailed = true;
    return outcome;
}

} // namespace Server::Registering
