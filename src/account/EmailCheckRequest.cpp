/*
 * Formats the URL with the device identifier, awaits the request and hands on its outcome. A URL
 * that cannot be formatted skips the request and ends like a failed one, leaving the stored answer
 * as it was.
 */
#include "src/account/EmailCheckRequest.h"

#include "engine/log/Log.h"
#include "src/account/EmailConfirmedHook.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/wallet/ZarleData.h"

namespace Tovaro::Account {

Engine::Routine RequestEmailCheck(LocalizeURL::URLId url,
                                  std::function<void(std::optional<UrlEmailCheck>)> done) {
    std::optional<UrlEmailCheck> reply;
    if (auto formatted = url.GetURLFormat(Data::ZarleData::ProvisionalDeviceID())) {
        Engine::Routine request = Networking::NetworkRequestCoroutines::ClassRequestURL<UrlEmailCheck>(
            *formatted, [&reply](std::optional<UrlEmailCheck> r) { reply = std::move(r); });
        co_await request;
    }
    if (!reply) {
        Engine::Log::Info("Error");
        if (done)
            done(std::nullopt);
        co_return;
    }
    // Stored before done runs, so a caller asking WasConfirmed in its callback sees the new
    // answer, and Confirmed's listeners run ahead of it.
    EmailConfirmedHook::Store(reply->success);
    if (done)
        done(reply);
}

} // namespace Tovaro::Account
