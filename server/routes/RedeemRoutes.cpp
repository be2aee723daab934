/*
 * Takes the game's redemption requests and shows a device what became of them. The pix, PayPal and
 * product routes check the form first and then meet in Submit, which decides and books the request
 * in one job. The availability check, the product check, the statement and the transfer page just
 * read the store. A request refused on its merits still gets a 200 with success false and a reason
 * code, so 400 is left for malformed parameters and the storage replies for a store that failed.
 */
#include "server/routes/RedeemRoutes.h"

#include "common/EndpointIds.h"
#include "common/ServicePaths.h"
#include "server/clock/Clock.h"
#include "server/http/Html.h"
#include "server/ledger/GroupCommitter.h"
#include "server/ledger/Ledger.h"
#include "server/redeem/MoneyAccounts.h"
#include "server/redeem/PointsStatement.h"
#include "server/redeem/RedemptionForms.h"
#include "server/redeem/RedemptionRequests.h"
#include "server/store/Store.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace Server::RedeemRoutes {

namespace {

namespace Ids = Common::EndpointIds;
using boost::asio::awaitable;
using nlohmann::json;
using RouteParts::Device;

struct DeviceArgs {
    std::string device;
};
// Pix transfer and Pix trade: the amount is points for one, the money's value as text for the other.
struct PixArgs {
    // Holds the fields of both pix routes. A transfer fills points and leaves value empty; a trade
    // does the opposite.
    std::string device, name, email, keyType, key, cep, state, phone;
    int64_t points = 0;
    std::string value;
};
// The same fields serve the national and the international route; the route itself tells them
// apart.
struct PaypalArgs {
    std::string device, name, paypalEmail, email, cep, state, phone, country;
    int64_t points = 0;
};
// productPoint is the number of points the game sends along with the order; ProductOrder passes it
// on as the amount.
struct ProductArgs {
    std::string device, name, email, phone, address, number, city, neighborhood, state, cep, referencePoint,
        complement;
    int64_t productId = 0, productPoint = 0;
};
struct ProductCheckArgs {
    std::string device;
    int64_t productId = 0;
};
// Both numbers are optional and are shown on the page as the game sent them; the store is not
// asked about them.
struct PageArgs {
    std::string device;
    std::optional<int64_t> lastLevel, minPoints;
};

// A form value: personal, so the access log names the parameter only; may be empty, which the form check
// refuses as a bad value rather than as a broken request.
ParamRule FormText(const char* name, size_t maxLength = 200) {
    return ParamRule::Text(name, maxLength).MinLength(0).Personal();
}
// Also used for product ids: what the two share is the range, from 1 to INT32_MAX, so zero and
// negative values do not reach the handlers.
ParamRule Points(const char* name) {
    return ParamRule::Integer(name, 1, INT32_MAX);
}
// Not marked personal, unlike the key itself: it says what sort of key follows. It may not be
// empty either.
ParamRule KeyType() {
    return ParamRule::Text("pix_key_type", 20, std::string(kIdentifierChars));
}

// The two pix routes differ in one field, which the caller supplies; it takes the third place,
// right after the name.
std::vector<Field<PixArgs>> PixFields(Field<PixArgs> amount) {
    return {Bind(&PixArgs::device, Device()),
            Bind(&PixArgs::name, FormText("name")),
            std::move(amount),
            Bind(&PixArgs::email, FormText("email")),
            Bind(&PixArgs::keyType, KeyType()),
            Bind(&PixArgs::key, FormText("pix_key", 100)),
            Bind(&PixArgs::cep, FormText("postal_code", 20)),
            Bind(&PixArgs::state, FormText("state", 40)),
            Bind(&PixArgs::phone, FormText("phone", 30))};
}

std::vector<Field<PaypalArgs>> PaypalFields() {
    return {Bind(&PaypalArgs::device, Device()),
            Bind(&PaypalArgs::name, FormText("name")),
            Bind(&PaypalArgs::paypalEmail, FormText("paypal_email")),
            Bind(&PaypalArgs::email, FormText("email")),
            Bind(&PaypalArgs::cep, FormText("postal_code", 20)),
            Bind(&PaypalArgs::state, FormText("state", 60)),
            Bind(&PaypalArgs::phone, FormText("phone", 30)),
            Bind(&PaypalArgs::country, FormText("country", 60)),
            Bind(&PaypalArgs::points, Points("points"))};
}

// The store path's query order: the phone comes fourth.
std::vector<Field<ProductArgs>> ProductFields() {
    return {Bind(&ProductArgs::device, Device()),
            Bind(&ProductArgs::name, FormText("fullname")),
            Bind(&ProductArgs::email, FormText("email")),
            Bind(&ProductArgs::phone, FormText("phone", 30)),
            Bind(&ProductArgs::productId, Points("product_id")),
            Bind(&ProductArgs::productPoint, Points("product_point")),
            Bind(&ProductArgs::address, FormText("address")),
            Bind(&ProductArgs::number, FormText("number", 20)),
            Bind(&ProductArgs::city, FormText("city")),
            Bind(&ProductArgs::neighborhood, FormText("neighborhood")),
            Bind(&ProductArgs::state, FormText("state", 40)),
            Bind(&ProductArgs::cep, FormText("cep", 20)),
            Bind(&ProductArgs::referencePoint, FormText("reference_point")),
            Bind(&ProductArgs::complement, FormText("complement"))};
}

// Declared ahead so that Register can come first. Arguments are passed by value because the
// coroutine outlives the lambda that starts it.
awaitable<Reply> PixCheck(const RouteServices& s, const RedeemSettings& settings, DeviceArgs a);
awaitable<Reply> PixTransfer(const RouteServices& s, const RedeemSettings& settings, PixArgs a);
awaitable<Reply> PixTrade(const RouteServices& s, const RedeemSettings& settings, PixArgs a);
awaitable<Reply> Paypal(const RouteServices& s, const RedeemSettings& settings, PaypalArgs a, bool national);
awaitable<Reply> ProductOrder(const RouteServices& s, const RedeemSettings& settings, ProductArgs a);
awaitable<Reply> CheckProduct(const RouteServices& s, const RedeemSettings& settings, ProductCheckArgs a);
awaitable<Reply> Statement(const RouteServices& s, DeviceArgs a);
awaitable<Reply> TransferPage(const RouteServices& s, PageArgs a);

} // namespace

// The handlers keep s by reference and settings by pointer, so both must outlive the router and
// the jobs still queued.
void Register(Router& router, const RouteServices& s, const RedeemSettings& settings) {
    const RedeemSettings* r = &settings;
    router.Add(
        Get<DeviceArgs>(Ids::kPixCheck.path, {Bind(&DeviceArgs::device, Device())},
                        [&s, r](DeviceArgs a, const Request&) { return PixCheck(s, *r, std::move(a)); }));
    router.Add(Get<PixArgs>(Ids::kPixTransfer.path, PixFields(Bind(&PixArgs::points, Points("points"))),
                            [&s, r](PixArgs a, const Request&) { return PixTransfer(s, *r, std::move(a)); }));
    // The rule limits the characters only, so "1.2.3" gets past it and is left to ParseCentavos.
    router.Add(Get<PixArgs>(Ids::kPixTrade.path,
                            PixFields(Bind(&PixArgs::value, ParamRule::Text("value", 16, "0123456789."))),
                            [&s, r](PixArgs a, const Request&) { return PixTrade(s, *r, std::move(a)); }));
    router.Add(
        Get<PaypalArgs>(Ids::kPaypalNational.path, PaypalFields(),
                        [&s, r](PaypalArgs a, const Request&) { return Paypal(s, *r, std::move(a), true); }));
    router.Add(Get<PaypalArgs>(
        Ids::kPaypalInternational.path, PaypalFields(),
        [&s, r](PaypalArgs a, const Request&) { return Paypal(s, *r, std::move(a), false); }));
    router.Add(Get<ProductArgs>(
        Common::ServicePaths::kProductsExchange, ProductFields(),
        [&s, r](ProductArgs a, const Request&) { return ProductOrder(s, *r, std::move(a)); }));
    router.Add(Get<ProductCheckArgs>(
        Ids::kCheckProduct.path,
        {Bind(&ProductCheckArgs::device, Device()), Bind(&ProductCheckArgs::productId, Points("product_id"))},
        [&s, r](ProductCheckArgs a, const Request&) { return CheckProduct(s, *r, std::move(a)); }));
    router.Add(Get<DeviceArgs>(Ids::kPointsStatement.path, {Bind(&DeviceArgs::device, Device())},
                               [&s](DeviceArgs a, const Request&) { return Statement(s, std::move(a)); }));
    // The one route here that a person reads in a browser view, hence HTML errors where the others
    // answer in JSON.
    router.Add(Get<PageArgs>(Ids::kTransferPointsPage.path,
                             {Bind(&PageArgs::device, Device()),
                              Bind(&PageArgs::lastLevel, ParamRule::Integer("last_level", 0).Optional()),
                              Bind(&PageArgs::minPoints, ParamRule::Integer("min_points", 0).Optional())},
                             [&s](PageArgs a, const Request&) { return TransferPage(s, std::move(a)); })
                   .HtmlErrors());
}

namespace {

// A refusal is a normal answer with status 200: reason is the code for the game, error the text.
Reply Refused(const std::string& reason, const std::string& error) {
    return Reply::Ok(json{{"success", false}, {"reason", reason}, {"error", error}});
}

// Accepts or refuses the request in the device's turn of the writer: the checks, the record and its debit
// are one transaction.
awaitable<Reply> Submit(const RouteServices& s, const RedeemSettings& settings, const char* path,
                        RedemptionAsk ask) {
    auto result = std::make_shared<Acceptance>();
    // settings is captured by reference and must stay alive until the job has run; the ask is
    // copied, so the job does not depend on this coroutine's copy.
    GroupCommitter::Job job = [&settings, ask, result](SqlConnection& conn) {
        *result = RedemptionRequests::Accept(conn, settings, ask);
    };
    auto commit = RouteParts::Commit(s, ask.device, std::move(job));
    std::string error = co_await std::move(commit);
    // The storage error is tested first, because a failed job may have left the result unfilled.
    if (!error.empty())
        co_return RouteParts::StorageFailure(path, error);
    if (!result->Accepted())
        co_return Refused(RedemptionRequests::RefusalCode(result->refusal), result->error);
    // The balance comes from the same job as the debit, so the game need not ask for it again.
    co_return Reply::Ok(json{{"success", true}, {"id", result->id}, {"points", result->balance}});
}

// Filled by position, so the order here must follow the form's struct; both pix routes use it so
// that they check the same fields alike.
Common::Result<RedemptionForm> PixForm(const PixArgs& a) {
    return RedemptionForms::Pix({a.name, a.email, a.keyType, a.key, a.cep, a.state, a.phone});
}

// Answers from a read, so it reserves nothing: a request sent later is judged anew by Submit.
awaitable<Reply> PixCheck(const RouteServices& s, const RedeemSettings& settings, DeviceArgs a) {
    PixAvailability pix;
    try {
        pix = s.store.Read(
            [&](SqlConnection& conn) { return RedemptionRequests::Pix(conn, settings.catalogue, a.device); });
    } catch (const SqlError& e) {
        co_return RouteParts::StorageFailure(Ids::kPixCheck.path, e.what());
    }
    // When there is no date to give, the field is still present as an empty string rather than
    // missing or null.
    co_return Reply::Ok(json{{"success", true},
                             {"request_available", pix.available},
                             {"date", pix.dateMs ? Clock::FormatTime(*pix.dateMs) : std::string()},
                             {"status", pix.status}});
}

// The form is checked before Submit, so a bad one costs no turn of the writer.
awaitable<Reply> PixTransfer(const RouteServices& s, const RedeemSettings& settings, PixArgs a) {
    auto form = PixForm(a);
    if (!form)
        co_return Refused("bad_value", form.ErrorText());
    // The ask is filled by position: device, kind, amount, product id, form. Here the amount is
    // points and there is no product.
    auto submitted = Submit(s, settings, Ids::kPixTransfer.path,
                            {a.device, RedemptionKind::Pix, a.points, std::nullopt, *form});
    co_return co_await std::move(submitted);
}

awaitable<Reply> PixTrade(const RouteServices& s, const RedeemSettings& settings, PixArgs a) {
    auto centavos = MoneyAccounts::ParseCentavos(a.value);
    // Text that is no amount and amounts of zero, such as "0", are a 400: the game is expected to
    // send a real value. "12.5" passes as 1250 centavos.
    if (!centavos || *centavos <= 0)
        co_return Reply::Error(400, "parameter 'value' is not an amount written 10 or 12.5");
    auto form = PixForm(a);
    if (!form)
        co_return Refused("bad_value", form.ErrorText());
    // The amount is centavos here, not points; the Trade kind is what tells later readers so.
    auto submitted = Submit(s, settings, Ids::kPixTrade.path,
                            {a.device, RedemptionKind::Trade, *centavos, std::nullopt, *form});
    co_return co_await std::move(submitted);
}

// national picks three things that must agree: the form's rules, the path named in a storage
// failure, and the kind that is recorded.
awaitable<Reply> Paypal(const RouteServices& s, const RedeemSettings& settings, PaypalArgs a, bool national) {
    auto form = RedemptionForms::Paypal({a.name, a.paypalEmail, a.email, a.cep, a.state, a.phone, a.country},
                                        national);
    if (!form)
        co_return Refused("bad_value", form.ErrorText());
    auto submitted =
        Submit(s, settings, national ? Ids::kPaypalNational.path : Ids::kPaypalInternational.path,
               {a.device, national ? RedemptionKind::PaypalNational : RedemptionKind::PaypalInternational,
                a.points, std::nullopt, *form});
    co_return co_await std::move(submitted);
}

awaitable<Reply> ProductOrder(const RouteServices& s, const RedeemSettings& settings, ProductArgs a) {
    auto form = RedemptionForms::Product({a.name, a.email, a.phone, a.address, a.number, a.city,
                                          a.neighborhood, a.state, a.cep, a.referencePoint, a.complement});
    if (!form)
        co_return Refused("bad_value", form.ErrorText());
    // The points go in as the amount and the product id beside them; CheckProduct finds the order
    // again by that id.
    auto submitted = Submit(s, settings, Common::ServicePaths::kProductsExchange,
                            {a.device, RedemptionKind::Product, a.productPoint, a.productId, *form});
    co_return co_await std::move(submitted);
}

awaitable<Reply> CheckProduct(const RouteServices& s, const RedeemSettings& settings, ProductCheckArgs a) {
    // Settled from the catalogue without touching the store. success stays true, as the call
    // itself worked, and the status carries the bad news.
    if (!settings.catalogue.Product(a.productId))
        co_return Reply::Ok(json{{"success", true}, {"status", "check_failed"}});
    std::vector<Redemption> taken;
    try {
        taken = s.store.Read([&](SqlConnection& conn) {
            // The list is narrowed to this device's product orders in every status; the loop below
            // sorts out the ones that count.
            return Redemptions::List(conn, {.kind = RedemptionKind::Product, .device = a.device});
        });
    } catch (const SqlError& e) {
        co_return RouteParts::StorageFailure(Ids::kCheckProduct.path, e.what());
    }
    bool exchanged = false;
    // A rejected order does not count, so the product can be ordered again. One rejected and one
    // pending order for the same product give already_exchanged; the rejected one alone gives
    // not_exchanged.
    for (const Redemption& r : taken)
        exchanged |= r.productId == a.productId && r.status != RedemptionStatus::Rejected;
    co_return Reply::Ok(
        json{{"success", true}, {"status", exchanged ? "already_exchanged" : "not_exchanged"}});
}

awaitable<Reply> Statement(const RouteServices& s, DeviceArgs a) {
    std::vector<StatementRow> rows;
    try {
        rows = s.store.Read([&](SqlConnection& conn) { return PointsStatement::Rows(conn, a.device); });
    } catch (const SqlError& e) {
        co_return RouteParts::StorageFailure(Ids::kPointsStatement.path, e.what());
    }
    // Starts as an explicit array: a default json value is null, and a device without rows would
    // then get null instead of [].
    json data = json::array();
    for (const StatementRow& row : rows)
        data.push_back({{"date", row.date}, {"description", row.description}, {"points", row.points}});
    co_return Reply::Ok(json{{"success", true}, {"data", data}});
}

// Plain markup without styles, scripts or images, which the policy header set by TransferPage
// would block.
const HtmlTemplate kPage(R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Tovaro: redemptions</title></head>
<body>
<h1>ZarlePoints</h1>
<p>Balance: <b>{{balance}}</b> points. Smallest redemption: {{minPoints}} points. Level {{lastLevel}}.</p>
<h2>Requests</h2>
<table>
<tr><th>Date</th><th>Kind</th><th>Amount</th><th>Status</th><th>Sent to</th></tr>
{{rows}}
</table>
</body></html>
)");
const HtmlTemplate kRow(
    "<tr><td>{{date}}</td><td>{{kind}}</td><td>{{amount}}</td><td>{{status}}</td><td>{{to}}</td></tr>\n");

// Where the money or the product goes, masked: the page may be open on a shared screen.
std::string Destination(const Redemption& r) {
    // The outer loop runs over the field names, so their order here decides and not the order in
    // the form: a form with both pix_key and postal_code shows the masked pix_key.
    for (const char* field : {"pix_key", "paypal_email", "postal_code"})
        for (const auto& [name, value] : r.form)
            if (name == field)
                return RedemptionForms::Mask(name, value);
    // A form with none of the three fields leaves the cell empty.
    return "";
}

awaitable<Reply> TransferPage(const RouteServices& s, PageArgs a) {
    std::pair<int64_t, std::vector<Redemption>> seen;
    try {
        // Balance and requests come out of one Read call as a pair. A device without a ledger
        // record shows a balance of 0.
        seen = s.store.Read([&](SqlConnection& conn) {
            auto device = Ledger::Device(conn, a.device);
            return std::pair{device ? device->balance : 0, Redemptions::List(conn, {.device = a.device})};
        });
    } catch (const SqlError& e) {
        // Called for its side effect; its reply is dropped because this route answers with a page.
        RouteParts::StorageFailure(Ids::kTransferPointsPage.path, e.what());
        co_return Reply::Html(503, HtmlTemplate::ErrorPage(503, "storage unavailable"));
    }
    std::vector<SafeHtml> rows;
    // Rejected requests are listed too, since the list is filtered by device alone. Trades are
    // shown as money, other kinds as points.
    for (const Redemption& r : seen.second)
        rows.push_back(kRow.Render(
            {{"date", PointsStatement::FormatDate(r.createdAtMs)},
             {"kind", RedemptionStates::Name(r.kind)},
             {"amount", r.kind == RedemptionKind::Trade ? "R$ " + MoneyAccounts::FormatCentavos(r.amount)
                                                        : std::to_string(r.amount) + " points"},
             {"status", RedemptionStates::Name(r.status)},
             {"to", Destination(r)}}));
    Reply reply = Reply::Html(200, kPage
                                       .Render({{"balance", std::to_string(seen.first)},
                                                {"minPoints", std::to_string(a.minPoints.value_or(0))},
                                                {"lastLevel", std::to_string(a.lastLevel.value_or(0))},
                                                {"rows", SafeHtml::Join(rows)}})
                                       .Text());
    // The page loads nothing and may not be framed by another site. Inline styles or scripts added
    // to the template will not work until this policy is changed.
    reply.SetHeader("Content-Security-Policy", "default-src 'none'; frame-ancestors 'none'");
    co_return reply;
}

} // namespace

} // namespace Server::RedeemRoutes
