/*
 * Serves the redemption back office as HTML: the filtered queue, one redemption with its history,
 * the steps that decide it, and a device's accounts. Handlers ask the gate first, then read the
 * store directly or hand a job to the committer, and render the outcome into the templates below.
 * Pages need a session, while the reveal and the status steps also need the form's CSRF token to
 * pass the gate. A status step runs in the turn of the device that owns the redemption and ends in
 * a redirect to its page, or in a 409 page that says why nothing changed.
 */
#include "server/routes/RedeemOperatorRoutes.h"

#include "server/clock/Clock.h"
#include "server/ledger/GroupCommitter.h"
#include "server/ledger/Ledger.h"
#include "server/log/Log.h"
#include "server/operator/OperatorPage.h"
#include "server/redeem/MoneyAccounts.h"
#include "server/redeem/PointsStatement.h"
#include "server/redeem/Redemptions.h"
#include "server/store/Store.h"

#include <memory>

namespace Server::RedeemOperatorRoutes {

namespace {

using boost::asio::awaitable;
using Verdict = OperatorGate::Verdict;

// Unset means no filter. An empty value from the form is turned into unset by Queue.
struct QueueArgs {
    std::optional<std::string> status, kind;
};
struct RecordArgs {
    int64_t id = 0;
};
// One struct serves the reveal and the three status steps. reason is bound for a rejection and
// reference for a payment; elsewhere they keep their empty default.
struct ChangeArgs {
    int64_t id = 0;
    std::optional<std::string> csrf;
    std::string reason;
    std::string reference;
};
struct DeviceArgs {
    std::string device;
};

// A missing or empty token passes this rule on purpose, so that the gate refuses it as forbidden
// instead of the router calling it a malformed parameter. Personal keeps its value out of the
// access log.
ParamRule Csrf() {
    return ParamRule::Text("csrf", 64, "0123456789abcdef").Optional().MinLength(0).Personal();
}
ParamRule Id() {
    return ParamRule::Integer("id", 1, INT64_MAX);
}

// Who the history names for a change made here.
constexpr const char* kActor = "back office";

// Declared ahead so that Register can stand before the templates and bodies. Arguments are taken
// by value because the coroutine outlives the lambda that starts it.
awaitable<Reply> Queue(const RouteServices& s, const OperatorGate& gate, QueueArgs a, const Request& r);
awaitable<Reply> Record(const RouteServices& s, const OperatorGate& gate, int64_t id, bool reveal,
                        std::string csrf, const Request& r);
awaitable<Reply> Change(const RouteServices& s, const OperatorGate& gate, ChangeArgs a,
                        RedemptionAction action, const Request& r);
awaitable<Reply> DevicePage(const RouteServices& s, const OperatorGate& gate, DeviceArgs a, const Request& r);

} // namespace

// The handlers hold a reference to s and a pointer to the gate, so both must outlive the router.
void Register(Router& router, const RouteServices& s, const OperatorGate& gate) {
    const OperatorGate* g = &gate;
    // The filter form sends an empty value for "any".
    auto filterRule = [](const char* name) {
        // Lets through any lower-case word, such as "foo"; whether it names a status or a kind is
        // decided in Queue.
        return ParamRule::Text(name, 32, "abcdefghijklmnopqrstuvwxyz_").Optional().MinLength(0);
    };
    router.Add(
        Get<QueueArgs>(
            kQueue,
            {Bind(&QueueArgs::status, filterRule("status")), Bind(&QueueArgs::kind, filterRule("kind"))},
            [&s, g](QueueArgs a, const Request& r) { return Queue(s, *g, std::move(a), r); })
            .HtmlErrors());
    // Shares Record with the reveal route below; the false asks for the masked form, and no token
    // is needed because this path writes nothing.
    router.Add(
        Get<RecordArgs>("/operator/redemptions/{id}", {Bind(&RecordArgs::id, Id())},
                        [&s, g](RecordArgs a, const Request& r) { return Record(s, *g, a.id, false, "", r); })
            .HtmlErrors());
    // A POST although it answers with a page, since showing the clear data writes a note to the
    // store.
    router.Add(Post<ChangeArgs>("/operator/redemptions/{id}/reveal",
                                {Bind(&ChangeArgs::id, Id()), Bind(&ChangeArgs::csrf, Csrf())},
                                [&s, g](ChangeArgs a, const Request& r) {
                                    return Record(s, *g, a.id, true, a.csrf.value_or(""), r);
                                })
                   .TakesBody(4096)
                   .HtmlErrors());
    // The three status steps differ in path, action and one extra field, so a single loop
    // registers them.
    struct Step {
        const char* path;
        RedemptionAction action;
    };
    for (Step step : {Step{"/operator/redemptions/{id}/approve", RedemptionAction::Approve},
                      Step{"/operator/redemptions/{id}/reject", RedemptionAction::Reject},
                      Step{"/operator/redemptions/{id}/pay", RedemptionAction::Pay}}) {
        // Built anew in each round, so the field added for one step does not leak into the next.
        std::vector<Field<ChangeArgs>> fields = {Bind(&ChangeArgs::id, Id()),
                                                 Bind(&ChangeArgs::csrf, Csrf())};
        // Without MinLength(0), unlike the payment reference below, which the operator may leave
        // empty.
        if (step.action == RedemptionAction::Reject)
            fields.push_back(Bind(&ChangeArgs::reason, ParamRule::Text("reason", 500)));
        if (step.action == RedemptionAction::Pay)
            fields.push_back(Bind(&ChangeArgs::reference, ParamRule::Text("reference", 200).MinLength(0)));
        // step is captured by value: the loop variable is gone by the time a request arrives.
        router.Add(Post<ChangeArgs>(step.path, std::move(fields),
                                    [&s, g, step](ChangeArgs a, const Request& r) {
                                        return Change(s, *g, std::move(a), step.action, r);
                                    })
                       .TakesBody(4096)
                       .HtmlErrors());
    }
    router.Add(Get<DeviceArgs>(
                   "/operator/devices/{device}",
                   {Bind(&DeviceArgs::device,
                         ParamRule::Text("device", 128, std::string(kIdentifierChars)).Personal())},
                   [&s, g](DeviceArgs a, const Request& r) { return DevicePage(s, *g, std::move(a), r); })
                   .HtmlErrors());
}

namespace {

// An option without a value attribute sends its text, so the texts here must be names that
// RedemptionStates can parse; a new status or kind needs an option too. The select boxes do not
// remember the choice, which is why {{filter}} repeats it in words.
const HtmlTemplate kQueuePage(R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>tovaro-server: redemptions</title></head>
<body>
{{signOut}}
<h1>Redemptions</h1>
<form method="get" action="/operator/redemptions">
<select name="status"><option value="">any status</option><option>pending</option><option>approved</option>
<option>rejected</option><option>paid</option></select>
<select name="kind"><option value="">any kind</option><option>pix</option><option>paypal_national</option>
<option>paypal_international</option><option>product</option><option>trade</option></select>
<button>Filter</button>
</form>
<p>{{filter}}</p>
<table>
<tr><th>#</th><th>Created</th><th>Kind</th><th>Amount</th><th>Status</th><th>Device</th></tr>
{{rows}}
</table>
</body></html>
)");
// Its six cells follow the header of the queue page and of the Requests table on the device page;
// a column added here must be added to both.
const HtmlTemplate
    kQueueRow(R"(<tr><td><a href="/operator/redemptions/{{id}}" id="open-{{id}}">{{id}}</a></td>)"
              R"(<td>{{created}}</td><td>{{kind}}</td><td>{{amount}}</td><td class="status">{{status}}</td>)"
              R"(<td><a href="/operator/devices/{{device}}">{{device}}</a></td></tr>)"
              "\n");

// All four forms post the session's token. The buttons are shown whatever the status is: a step
// that does not fit is refused by Change with a 409. {{reference}} stands directly behind the
// status, so its value brings its own comma or is empty.
const HtmlTemplate kRecordPage(R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>tovaro-server: redemption {{id}}</title></head>
<body>
{{signOut}}
<h1>Redemption {{id}}</h1>
<p>{{kind}}, {{amount}}, status <b id="status">{{status}}</b>{{reference}}.
Device <a href="/operator/devices/{{device}}">{{device}}</a>.</p>
<h2>Form</h2>
<table>{{form}}</table>
<form method="post" action="/operator/redemptions/{{id}}/reveal"><input type="hidden" name="csrf" value="{{csrf}}">
<button id="reveal">Reveal personal data (noted)</button> shown in the clear {{reveals}} time(s)</form>
<h2>History</h2>
<table><tr><th>When</th><th>From</th><th>To</th><th>By</th><th>Reason</th></tr>{{history}}</table>
<h2>Decide</h2>
<form method="post" action="/operator/redemptions/{{id}}/approve"><input type="hidden" name="csrf" value="{{csrf}}">
<button id="approve">Approve</button></form>
<form method="post" action="/operator/redemptions/{{id}}/reject"><input type="hidden" name="csrf" value="{{csrf}}">
<input name="reason" id="reason" placeholder="reason" required> <button id="reject">Reject and refund</button></form>
<form method="post" action="/operator/redemptions/{{id}}/pay"><input type="hidden" name="csrf" value="{{csrf}}">
<input name="reference" id="reference" placeholder="payment reference"> <button id="pay">Mark paid</button></form>
</body></html>
)");
const HtmlTemplate kFieldRow("<tr><th>{{name}}</th><td>{{value}}</td></tr>\n");
const HtmlTemplate kHistoryRow(
    "<tr><td>{{at}}</td><td>{{from}}</td><td>{{to}}</td><td>{{actor}}</td><td>{{reason}}</td></tr>\n");

// The money in the heading is formatted as R$, whereas the Money table lists whole centavos, as
// its header says.
const HtmlTemplate kDevicePage(R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>tovaro-server: device</title></head>
<body>
{{signOut}}
<h1>Device {{device}}</h1>
<p>Balance <b id="balance">{{balance}}</b> points; money R$ <b id="money">{{money}}</b>.</p>
<h2>Ledger</h2>
<table><tr><th>#</th><th>When</th><th>Type</th><th>Booked</th><th>Source</th></tr>{{ledger}}</table>
<h2>Statement</h2>
<table><tr><th>Date</th><th>Text id</th><th>Points</th></tr>{{statement}}</table>
<h2>Money</h2>
<table><tr><th>#</th><th>When</th><th>Centavos</th><th>Type</th></tr>{{moneyRows}}</table>
<h2>Requests</h2>
<table><tr><th>#</th><th>Created</th><th>Kind</th><th>Amount</th><th>Status</th><th>Device</th></tr>{{requests}}</table>
</body></html>
)");
// Generic rows for the device page. The letters stand for column positions, so their order must
// match the header of the table they go into.
const HtmlTemplate kCells3("<tr><td>{{a}}</td><td>{{b}}</td><td>{{c}}</td></tr>\n");
const HtmlTemplate kCells4("<tr><td>{{a}}</td><td>{{b}}</td><td>{{c}}</td><td>{{d}}</td></tr>\n");
const HtmlTemplate
    kCells5("<tr><td>{{a}}</td><td>{{b}}</td><td>{{c}}</td><td>{{d}}</td><td>{{e}}</td></tr>\n");
// Shown when a status step was refused. It links back to the redemption, where the current status
// and history can be read.
const HtmlTemplate kMessagePage(R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>tovaro-server: refused</title></head>
<body>
{{signOut}}
<h1>Not done</h1>
<p id="refusal">{{message}}</p>
<p><a href="/operator/redemptions/{{id}}">Back to redemption {{id}}</a></p>
</body></html>
)");

// The unit of amount depends on the kind: centavos for a trade, points for the rest. A pix request
// with amount 250 reads "250 points", while a trade with amount 250 is R$ 2.50 in value.
std::string Amount(const Redemption& r) {
    return r.kind == RedemptionKind::Trade ? "R$ " + MoneyAccounts::FormatCentavos(r.amount)
                                           : std::to_string(r.amount) + " points";
}

// Used for the queue and for the requests of a single device. No records give no rows, and the
// table keeps its header.
SafeHtml QueueRows(const std::vector<Redemption>& records) {
    std::vector<SafeHtml> rows;
    for (const Redemption& r : records)
        rows.push_back(kQueueRow.Render({{"id", std::to_string(r.id)},
                                         {"created", Clock::FormatTime(r.createdAtMs)},
                                         {"kind", RedemptionStates::Name(r.kind)},
                                         {"amount", Amount(r)},
                                         {"status", RedemptionStates::Name(r.status)},
                                         {"device", r.device}}));
    return SafeHtml::Join(rows);
}

// StorageFailure is called for its side effect and its reply is dropped, because a back office
// page must answer in HTML. The promise that nothing was changed holds for reads and for a job
// whose commit reported an error.
Reply StorageDown(const std::string& path, const std::string& error) {
    RouteParts::StorageFailure(path, error);
    return Router::ErrorReply(ReplyKind::Html, 503, "storage unavailable, nothing was changed");
}

awaitable<Reply> Queue(const RouteServices& s, const OperatorGate& gate, QueueArgs a, const Request& r) {
    // The session is checked before the filters, so a visitor who is not signed in learns nothing
    // about which values are valid.
    auto session = gate.SessionOf(r);
    if (!session)
        co_return OperatorPage::Refused(Verdict::SignInFirst, "the queue");
    // "Any" arrives as an empty string, which is no status name. Without the reset it would go to
    // the parser as if it were one. For ?status=pending&kind= the status stays and the kind is
    // dropped.
    if (a.status && a.status->empty())
        a.status.reset();
    if (a.kind && a.kind->empty())
        a.kind.reset();
    RedemptionFilter filter;
    // Assigns and tests in one step: the parsed status lands in the filter, and an unknown word
    // leaves it empty and ends in a 400. A filter that was not given skips the parser and stays
    // unset.
    if (a.status && !(filter.status = RedemptionStates::ParseStatus(*a.status)))
        co_return Router::ErrorReply(ReplyKind::Html, 400, "parameter 'status' is not a status");
    if (a.kind && !(filter.kind = RedemptionStates::ParseKind(*a.kind)))
        co_return Router::ErrorReply(ReplyKind::Html, 400, "parameter 'kind' is not a kind");
    std::vector<Redemption> records;
    try {
        records = s.store.Read([&](SqlConnection& c) { return Redemptions::List(c, filter); });
    } catch (const SqlError& e) {
        co_return StorageDown(kQueue, e.what());
    }
    // Two pending records under a status filter read "2 request(s), status pending".
    std::string described = std::to_string(records.size()) + " request(s)";
    if (a.status)
        described += ", status " + *a.status;
    if (a.kind)
        described += ", kind " + *a.kind;
    co_return OperatorPage::Html(200,
                                 kQueuePage.Render({{"signOut", OperatorPage::SignOutForm(session->csrf)},
                                                    {"filter", described},
                                                    {"rows", QueueRows(records)}}));
}

// Serves two routes. With reveal it demands a valid token, notes the reveal and shows the clear
// form; without it a session is enough and the personal data stays masked. csrf is looked at in
// the first case alone.
awaitable<Reply> Record(const RouteServices& s, const OperatorGate& gate, int64_t id, bool reveal,
                        std::string csrf, const Request& r) {
    auto session = gate.SessionOf(r);
    if (reveal) {
        // The session is tested besides the verdict because the page below takes its token from
        // it; dereferencing an empty session would be undefined behaviour.
        if (auto verdict = gate.ForChange(r, csrf); verdict != Verdict::Allowed || !session)
            co_return OperatorPage::Refused(Verdict::Forbidden, "revealing personal data");
    } else if (!session) {
        co_return OperatorPage::Refused(Verdict::SignInFirst, "the redemption");
    }
    // Both results are shared with the job, which runs on the writer and can return nothing
    // through the commit but an error text.
    auto record = std::make_shared<std::optional<Redemption>>();
    auto reveals = std::make_shared<int64_t>(0);
    if (reveal) {
        // The order matters: the count comes after the note, so it includes this reveal. A
        // redemption revealed twice before shows 3. An unknown id is not noted and falls through
        // to the 404 below.
        GroupCommitter::Job job = [id, record, reveals](SqlConnection& c) {
            *record = Redemptions::Get(c, id);
            if (*record)
                Redemptions::NoteReveal(c, id, kActor);
            *reveals = Redemptions::RevealCount(c, id);
        };
        auto commit = RouteParts::Commit(s, "", std::move(job));
        // The page waits for the commit. If the note could not be stored, the operator gets the
        // 503 and no personal data, so clear data is not shown without its note.
        std::string error = co_await std::move(commit);
        if (!error.empty())
            co_return StorageDown("/operator/redemptions/{id}/reveal", error);
        if (*record)
            Log::Info("operator revealed the personal data of redemption " + std::to_string(id));
    } else {
        try {
            s.store.Read([&](SqlConnection& c) {
                *record = Redemptions::Get(c, id);
                *reveals = Redemptions::RevealCount(c, id);
            });
        } catch (const SqlError& e) {
            co_return StorageDown("/operator/redemptions/{id}", e.what());
        }
    }
    // Covers both branches, and must stay ahead of the double dereference below.
    if (!*record)
        co_return Router::ErrorReply(ReplyKind::Html, 404, "no redemption " + std::to_string(id));
    // Refers into the shared record, which this coroutine keeps alive until the page is rendered.
    const Redemption& rec = **record;
    std::vector<SafeHtml> form, history;
    // Masking happens before rendering, so without a reveal the clear values are not in the page
    // source either.
    for (const auto& [name, value] : reveal ? rec.form : Redemptions::MaskedForm(rec.form))
        form.push_back(kFieldRow.Render({{"name", name}, {"value", value}}));
    // An event may have no earlier status, which is why from is tested before it is named.
    for (const RedemptionEvent& e : rec.history)
        history.push_back(kHistoryRow.Render({{"at", Clock::FormatTime(e.atMs)},
                                              {"from", e.from ? RedemptionStates::Name(*e.from) : ""},
                                              {"to", RedemptionStates::Name(e.to)},
                                              {"actor", e.actor},
                                              {"reason", e.reason}}));
    co_return OperatorPage::Html(
        200, kRecordPage.Render({{"signOut", OperatorPage::SignOutForm(session->csrf)},
                                 {"csrf", session->csrf},
                                 {"id", std::to_string(rec.id)},
                                 {"kind", RedemptionStates::Name(rec.kind)},
                                 {"amount", Amount(rec)},
                                 {"status", RedemptionStates::Name(rec.status)},
                                 {"reference", rec.reference.empty() ? "" : ", reference " + rec.reference},
                                 {"device", rec.device},
                                 {"form", SafeHtml::Join(form)},
                                 {"reveals", std::to_string(*reveals)},
                                 {"history", SafeHtml::Join(history)}}));
}

// Takes a redemption one step further. The gate comes first, then the owning device is looked up,
// then the step runs as a job in that device's turn; Redemptions::Change has the last word on
// whether the step is possible.
awaitable<Reply> Change(const RouteServices& s, const OperatorGate& gate, ChangeArgs a,
                        RedemptionAction action, const Request& r) {
    auto session = gate.SessionOf(r);
    if (gate.ForChange(r, a.csrf.value_or("")) != Verdict::Allowed)
        co_return OperatorPage::Refused(Verdict::Forbidden,
                                        std::string("a redemption ") + RedemptionStates::Name(action));
    std::optional<std::string> device;
    try {
        // The request names just the redemption, but the commit is queued by device, so the owner
        // has to be found first. The status is not judged here, since it could change before the
        // job runs.
        device = s.store.Read([&](SqlConnection& c) -> std::optional<std::string> {
            auto rec = Redemptions::Get(c, a.id);
            return rec ? std::optional(rec->device) : std::nullopt;
        });
    } catch (const SqlError& e) {
        co_return StorageDown("/operator/redemptions/{id}", e.what());
    }
    if (!device)
        co_return Router::ErrorReply(ReplyKind::Html, 404, "no redemption " + std::to_string(a.id));
    // Tells a refused step apart from a storage error: the job can commit and still leave changed
    // false with a text in error.
    auto change = std::make_shared<StatusChange>();
    // Captures the arguments by copy, as the job runs later on the writer; a itself is still
    // needed for the page afterwards.
    GroupCommitter::Job job = [a, action, change](SqlConnection& c) {
        *change = Redemptions::Change(c, a.id, action, kActor, a.reason, a.reference);
    };
    // Uses the same device key as the game's own redemption requests, so a rejection with its
    // refund and a new request of that device take turns.
    auto commit = RouteParts::Commit(s, *device, std::move(job));
    std::string error = co_await std::move(commit);
    if (!error.empty())
        co_return StorageDown("/operator/redemptions/{id}", error);
    const std::string page = "/operator/redemptions/" + std::to_string(a.id);
    // Redirects after the POST, so that reloading the page repeats a harmless GET and not the
    // step.
    if (change->changed)
        co_return OperatorPage::SeeOther(page);
    // Another operator was first, or the step does not exist from this status: said, and nothing changed.
    co_return OperatorPage::Html(
        409, kMessagePage.Render({{"signOut", OperatorPage::SignOutForm(session ? session->csrf : "")},
                                  {"message", change->error},
                                  {"id", std::to_string(a.id)}}));
}

awaitable<Reply> DevicePage(const RouteServices& s, const OperatorGate& gate, DeviceArgs a,
                            const Request& r) {
    auto session = gate.SessionOf(r);
    if (!session)
        co_return OperatorPage::Refused(Verdict::SignInFirst, "the device");
    // Carries the results out of the read, so that the connection is not held while the page is
    // rendered.
    struct Seen {
        int64_t balance = 0, money = 0;
        std::vector<LedgerEntry> ledger;
        std::vector<StatementRow> statement;
        std::vector<MoneyEntry> moneyEntries;
        std::vector<Redemption> requests;
    };
    Seen seen;
    try {
        // All the queries share one Read call, so a single failure anywhere gives the 503 page
        // instead of a half-filled one.
        seen = s.store.Read([&](SqlConnection& c) {
            Seen x;
            // A device the ledger does not know is no error here: it shows a balance of 0 and
            // whatever the other tables hold for it.
            auto d = Ledger::Device(c, a.device);
            x.balance = d ? d->balance : 0;
            x.money = MoneyAccounts::Balance(c, a.device);
            x.ledger = Ledger::Entries(c, a.device, 500);
            x.statement = PointsStatement::Rows(c, a.device);
            x.moneyEntries = MoneyAccounts::Entries(c, a.device);
            // With just the device set, status and kind do not narrow the list, so rejected and
            // paid requests appear as well.
            x.requests = Redemptions::List(c, {.device = a.device});
            return x;
        });
    } catch (const SqlError& e) {
        co_return StorageDown("/operator/devices/{device}", e.what());
    }
    // Three tables of different width, hence three cell templates; the requests reuse the queue's
    // rows.
    std::vector<SafeHtml> ledger, statement, money;
    for (const LedgerEntry& e : seen.ledger)
        ledger.push_back(kCells5.Render({{"a", std::to_string(e.id)},
                                         {"b", Clock::FormatTime(e.createdAtMs)},
                                         {"c", e.type},
                                         {"d", std::to_string(e.booked)},
                                         {"e", e.source}}));
    for (const StatementRow& row : seen.statement)
        statement.push_back(
            kCells3.Render({{"a", row.date}, {"b", row.description}, {"c", std::to_string(row.points)}}));
    for (const MoneyEntry& e : seen.moneyEntries)
        money.push_back(kCells4.Render({{"a", std::to_string(e.id)},
                                        {"b", Clock::FormatTime(e.createdAtMs)},
                                        {"c", std::to_string(e.centavos)},
                                        {"d", e.type}}));
    co_return OperatorPage::Html(200,
                                 kDevicePage.Render({{"signOut", OperatorPage::SignOutForm(session->csrf)},
                                                     {"device", a.device},
                                                     {"balance", std::to_string(seen.balance)},
                                                     {"money", MoneyAccounts::FormatCentavos(seen.money)},
                                                     {"ledger", SafeHtml::Join(ledger)},
                                                     {"statement", SafeHtml::Join(statement)},
                                                     {"moneyRows", SafeHtml::Join(money)},
                                                     {"requests", QueueRows(seen.requests)}}));
}

} // namespace

} // namespace Server::RedeemOperatorRoutes
