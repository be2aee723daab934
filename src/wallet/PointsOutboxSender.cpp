#include "src/wallet/PointsOutboxSender.h"

#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "engine/web/WebRequest.h"
#include "src/net/NetworkRequestCoroutines.h"

#include "src/wallet/PointsOutbox.h"
#include "src/wallet/ResultPoints.h"
#include "src/wallet/ZarleApi.h"
#include "src/wallet/ZarleData.h"
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>

namespace Tovaro::Networking {

namespace {

struct State {
    Engine::RoutineHandle round;
    int failedRounds = 0;
    double lastFailure = 0;
};

State& TheState() {
    static State state;
    return state;
}

enum class Outcome { Booked, Refused, Retry };

// A client error is the server's last word on that gain; a time-out or a busy server is not.
bool RefusedForGood(long status) {
    return status >= 400 && status < 500 && status != 408 && status != 429;
}

void ApplyBooked(const ResultPoints& reply) {
    // The balance makes a repeat after a lost reply count: the repeat books nothing but says what is held.
    if (reply.balance >= 0)
        Data::ZarleData::SetZarlePoints(reply.balance);
    else if (reply.points != 0)
        Data::ZarleData::SetZarlePoints(Data::ZarleData::ZarlePoints() + reply.points);
}

Engine::Routine Send(PendingGain gain, Outcome& outcome) {
    outcome = Outcome::Retry;
    auto url = ZarleApi::newFlowPointsUrl().GetURLFormat(Data::ZarleData::ProvisionalDeviceID(), gain.type,
                                                         gain.points);
    if (!url) {
        Engine::Log::Error("The gain " + gain.type + " cannot be sent: " + url.ErrorText());
        co_return;
    }
    auto request = Engine::WebRequest::Get(*url, NetworkRequestCoroutines::RequestOptions());
    co_await request;
    const long status = request.StatusCode();
    if (request.Succeeded()) {
        auto decoded = NetworkRequestCoroutines::Decode<ResultPoints>(request.Body());
        if (decoded && *decoded && (*decoded)->success) {
            ApplyBooked(**decoded);
            outcome = Outcome::Booked;
        } else {
            Engine::Log::Error("The ledger's reply to " + gain.type + " is not a booking; the gain waits.");
        }
    } else if (RefusedForGood(status)) {
        auto reason = nlohmann::json::parse(request.Body(), nullptr, false);
        Engine::Log::Warning("The server refused the gain " + gain.type + " for good (HTTP " +
                             std::to_string(status) + "): " +
                             (reason.is_object() && reason.contains("error") && reason["error"].is_string()
                                  ? reason["error"].get<std::string>()
                                  : std::string("no reason given")));
        outcome = Outcome::Refused;
    } else {
        Engine::Log::Info("The gain " + gain.type + " waits for the server: " + request.Error());
    }
}

Engine::Routine Round() {
    State& state = TheState();
    std::set<std::string> tried;
    for (;;) {
        // Read again after each gain: a win during the round joins it.
        auto pending = PointsOutbox::Pending();
        auto next = std::find_if(pending.begin(), pending.end(),
                                 [&](const PendingGain& g) { return !tried.contains(g.type); });
        if (next == pending.end())
            break;
        tried.insert(next->type);
        Outcome outcome = Outcome::Retry;
        co_await Send(*next, outcome);
        if (outcome == Outcome::Retry) {
            PointsOutbox::CountAttempt(next->type);
            ++state.failedRounds;
            state.lastFailure = Engine::Clock::Current().realtimeSinceStartup();
            co_return; // the rest keep their order for the next round
        }
        PointsOutbox::Remove(next->type);
        PointsOutboxSender::changed.Invoke();
        if (outcome == Outcome::Refused)
            PointsOutboxSender::refused.Invoke(next->type, next->points);
    }
    state.failedRounds = 0;
}

} // namespace

Engine::RoutineHandle PointsOutboxSender::SendNow() {
    State& state = TheState();
    if (state.round.IsRunning())
        return state.round;
    if (PointsOutbox::Pending().empty())
        return {};
    state.round = NetworkRequestCoroutines::StartOnStaticRunner(Round());
    return state.round;
}

bool PointsOutboxSender::Busy() {
    return TheState().round.IsRunning();
}

double PointsOutboxSender::RetryDelaySeconds(int failedRounds) {
    if (failedRounds <= 0)
        return 0;
    return std::min(300.0, std::pow(2.0, std::min(failedRounds - 1, 16)));
}

void PointsOutboxSender::SendIfDue(double now) {
    State& state = TheState();
    if (state.round.IsRunning() || state.failedRounds == 0)
        return;
    if (now - state.lastFailure >= RetryDelaySeconds(state.failedRounds))
        SendNow();
}

void PointsOutboxSender::ResetForTests() {
    TheState() = State{};
}

} // namespace Tovaro::Networking
