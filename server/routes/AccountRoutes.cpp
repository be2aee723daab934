#include "server/routes/AccountRoutes.h"

#include "common/EndpointIds.h"
#include "server/account/ConfirmationTokens.h"
#include "server/account/EmailConfirmation.h"
#include "server/account/Masking.h"
#include "server/account/Registering.h"
#include "server/clock/Clock.h"
#include "server/data/PostalCodes.h"
#include "server/http/Html.h"
#include "server/ledger/GroupCommitter.h"
#include "server/log/Log.h"
#include "server/store/Store.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace Server::AccountRoutes {

namespace {

namespace Ids = Common::EndpointIds;
using boost::asio::awaitable;
using nlohmann::json;
using RouteParts::Device;

struct RegisterArgs {
    std::string device, name, email, cep, birthDate, gender;
};

struct DeviceArgs {
    std::string device;
};

struct TokenArgs {
    std::string token;
};

struct CepArgs {
    std::string cep;
};

awaitable<Reply> UserRegister(const RouteServices& s, const AccountSettings& settings, Mailer& mailer,
                              RegisterArgs a);
awaitable<Reply> EmailCheck(const RouteServices& s, DeviceArgs a);
awaitable<Reply> ConfirmPage(const RouteServices& s, TokenArgs a);
awaitable<Reply> PostalCode(CepArgs a);

// The values of a registration are personal: the access log names them without their values. Lengths are
// bytes here; the rules count characters.
ParamRule Personal(const char* name, size_t maxBytes) {
    return ParamRule::Text(name, maxBytes).Personal();
}

} // namespace

void Register(Router& router, const RouteServices& s, const AccountSettings& settings, Mailer& mailer) {
    router.Add(Get<RegisterArgs>(Ids::kUserRegister.path,
                                 {Bind(&RegisterArgs::device, Device()),
                                  Bind(&RegisterArgs::name, Personal("name", 400)),
                                  Bind(&RegisterArgs::email, Personal("email", 254)),
                                  Bind(&RegisterArgs::cep, Personal("postal_code", 16)),
                                  Bind(&RegisterArgs::birthDate, Personal("birth_date", 16)),
                                  Bind(&RegisterArgs::gender, Personal("gender", 1))},
                                 [&s, &settings, &mailer](RegisterArgs a, const Request&) {
                                     return UserRegister(s, settings, mailer, std::move(a));
                                 }));
    router.Add(Get<DeviceArgs>(Ids::kEmailCheck.path, {Bind(&DeviceArgs::device, Device())},
                               [&s](DeviceArgs a, const Request&) { return EmailCheck(s, std::move(a)); }));
    // Any text: a link cut short or made up gets the page of an unknown link, not a bare error.
    router.Add(Get<TokenArgs>(kConfirmPath,
                              {Bind(&TokenArgs::token, ParamRule::Text("token", 128).Personal())},
                              [&s](TokenArgs a, const Request&) { return ConfirmPage(s, std::move(a)); })
                   .HtmlErrors());
    router.Add(
        Get<CepArgs>(kPostalCodePath,
                     {Bind(&CepArgs::cep, ParamRule::Text("cep", 8, "0123456789").MinLength(8).Personal())},
                     [](CepArgs a, const Request&) { return PostalCode(std::move(a)); }));
}

namespace {

awaitable<Reply> UserRegister(const RouteServices& s, const AccountSettings& settings, Mailer& mailer,
                              RegisterArgs a) {
    const int64_t now = Clock::NowMs();
    Registrations::Registration registration{a.device, a.name, a.email, a.cep, a.birthDate, a.gender};
    if (auto error = Registering::Check(registration, now))
        co_return Reply::Error(400, *error);
    auto outcome = std::make_shared<Registering::Outcome>();
    GroupCommitter::Job job = [&settings, &mailer, registration, token = ConfirmationTokens::NewToken(), now,
                               outcome](SqlConnection& conn) {
        *outcome = Registering::Register(conn, mailer, settings, registration, token, now);
    };
    auto commit = RouteParts::Commit(s, a.device, std::move(job));
    std::string error = co_await std::move(commit);
    if (!error.empty())
        co_return RouteParts::StorageFailure(Ids::kUserRegister.path, error);
    // A held-back mail still answers success: the caller learns nothing of the caps it could probe.
    if (outcome->suppressed)
        Log::Info(std::string(Ids::kUserRegister.path) + ": confirmation mail suppressed by the daily cap");
    co_return Reply::Ok(json{{"success", true}});
}

awaitable<Reply> EmailCheck(const RouteServices& s, DeviceArgs a) {
    try {
        const bool confirmed =
            s.store.Read([&](SqlConnection& conn) { return Account::IsEmailConfirmed(conn, a.device); });
        co_return Reply::Ok(
            json{{"success", confirmed}, {"data", confirmed ? "confirmed" : "not confirmed"}});
    } catch (const SqlError& e) {
        co_return RouteParts::StorageFailure(Ids::kEmailCheck.path, e.what());
    }
}

const HtmlTemplate kConfirmPage(R"(<!DOCTYPE html>
<html lang="pt-BR"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width">
<title>Tovaro: {{title}}</title></head>
<body>
<h1>{{title}}</h1>
<p>{{message}}</p>
</body></html>
)");

struct PageText {
    int status;
    const char* title;
    std::string message;
};

PageText TextOf(const ConfirmationTokens::Redeemed& redeemed) {
    using Outcome = ConfirmationTokens::Outcome;
    const std::string address = Masking::Email(redeemed.email);
    switch (redeemed.outcome) {
    case Outcome::Confirmed:
        return {200, "E-mail confirmado", "O e-mail " + address + " está confirmado. Pode voltar ao jogo."};
    case Outcome::AlreadyConfirmed:
        return {200, "E-mail já confirmado", "O e-mail " + address + " já estava confirmado."};
    case Outcome::Used:
        return {410, "Link já usado",
                "Este link já foi usado. Se o e-mail ainda não aparece confirmado, peça outro pelo jogo."};
    case Outcome::Expired:
        return {410, "Link expirado", "Este link expirou. Peça um novo e-mail de confirmação pelo jogo."};
    case Outcome::Superseded:
        return {410, "Link substituído",
                "Outro e-mail foi cadastrado depois deste link; confirme pelo link enviado a ele."};
    case Outcome::Unknown:
        break;
    }
    return {404, "Link desconhecido", "Este link não é válido. Confira se ele foi copiado por inteiro."};
}

awaitable<Reply> ConfirmPage(const RouteServices& s, TokenArgs a) {
    auto redeemed = std::make_shared<ConfirmationTokens::Redeemed>();
    GroupCommitter::Job job = [token = a.token, redeemed, now = Clock::NowMs()](SqlConnection& conn) {
        *redeemed = ConfirmationTokens::Redeem(conn, token, now);
    };
    auto commit = RouteParts::Commit(s, {}, std::move(job));
    std::string error = co_await std::move(commit);
    if (!error.empty()) {
        RouteParts::StorageFailure(kConfirmPath, error);
        co_return Router::ErrorReply(ReplyKind::Html, 503, "storage unavailable, try the link again later");
    }
    PageText text = TextOf(*redeemed);
    Reply reply = Reply::Html(text.status,
                              kConfirmPage.Render({{"title", text.title}, {"message", text.message}}).Text());
    // The token is in this page's address: no other site may learn it, frame it or keep a copy.
    reply.SetHeader("Content-Security-Policy", "default-src 'none'; frame-ancestors 'none'");
    reply.SetHeader("Referrer-Policy", "no-referrer");
    reply.SetHeader("Cache-Control", "no-store");
    co_return reply;
}

awaitable<Reply> PostalCode(CepArgs a) {
    const PostalCodes::Address* address = PostalCodes::Find(a.cep);
    if (!address)
        co_return Reply::Ok(json{{"erro", true}});
    auto text = [](std::string_view v) { return std::string(v); };
    co_return Reply::Ok(json{{"cep", a.cep.substr(0, 5) + "-" + a.cep.substr(5)},
                             {"logradouro", text(address->logradouro)},
                             {"complemento", text(address->complemento)},
                             {"unidade", ""},
                             {"bairro", text(address->bairro)},
                             {"localidade", text(address->localidade)},
                             {"uf", text(address->uf)},
                             {"ibge", text(address->ibge)},
                             {"gia", ""},
                             {"ddd", text(address->ddd)},
                             {"siafi", ""}});
}

} // namespace

} // namespace Server::AccountRoutes
