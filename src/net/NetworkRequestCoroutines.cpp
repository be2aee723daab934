/*
 * Runs GET requests as routines that report their outcome through a callback, which may be empty.
 * A failed transfer is logged and becomes false or an empty optional, so callers see failure only
 * as a missing value. Routines can also be handed to the static runner, whose handle later stops
 * them.
 */
#include "src/net/NetworkRequestCoroutines.h"

#include "src/core/AsyncStaticCoroutine.h"

namespace Tovaro::Networking {

Engine::WebRequestOptions& NetworkRequestCoroutines::RequestOptions() {
    static Engine::WebRequestOptions options;
    return options;
}

Engine::Routine NetworkRequestCoroutines::ClassRequestURL(std::string url,
                                                          std::function<void(bool)> callback) {
    auto request = Engine::WebRequest::Get(url, RequestOptions());
    co_await request;
    if (!request.Succeeded())
        Engine::Log::Info(request.Error());
    if (callback)
        callback(request.Succeeded());
}

// Changes a copy, so the limit applies to this caller's request and the shared options keep
// theirs.
Engine::WebRequestOptions NetworkRequestCoroutines::WithTimeLimit(std::chrono::milliseconds limit) {
    Engine::WebRequestOptions options = RequestOptions();
    options.timeLimit = limit;
    return options;
}

Engine::Routine NetworkRequestCoroutines::ClassRequestURLDictionary(std::string url,
                                                                    Callback<JsonDictionary> callback,
                                                                    Engine::WebRequestOptions options) {
    std::optional<JsonDictionary> result;
    // The inner callback only stores the reply; result lives in this coroutine's frame and is
    // declared before request, so the reference stays valid across the await. A failure leaves it
    // empty and is passed on that way.
    auto request = ClassRequestURL<JsonDictionary>(
        std::move(url), [&result](std::optional<JsonDictionary> reply) { result = std::move(reply); },
        std::move(options));
    co_await request;
    if (callback)
        callback(std::move(result));
}

Engine::Routine
NetworkRequestCoroutines::SpriteRequestURL(std::string url,
                                           Callback<std::shared_ptr<Engine::Sprite>> callback) {
    auto request = Engine::WebRequest::Get(url, RequestOptions());
    co_await request;
    if (!request.Succeeded()) {
        Engine::Log::Info(request.Error());
        if (callback)
            callback(std::nullopt);
        co_return;
    }
    const auto& decoder = GetImageDecoder();
    // Calling an empty std::function would throw, so a missing decoder is turned into an ordinary
    // failure.
    auto image = decoder ? decoder(request.Body())
                         : Engine::Result<DecodedImage>::Fail("no image decoder is installed");
    // A decoding error is carried over into sprite, so the single check below handles a missing
    // decoder, undecodable bytes and inconsistent pixels alike. The URL serves as the sprite's
    // name.
    auto sprite = image ? MakeSprite(url, std::move(*image))
                        : Engine::Result<std::shared_ptr<Engine::Sprite>>::Fail(image.ErrorText());
    if (!sprite) {
        Engine::Log::Error(sprite.ErrorText());
        if (callback)
            callback(std::nullopt);
        co_return;
    }
    if (callback)
        callback(std::move(*sprite));
}

Engine::RoutineHandle NetworkRequestCoroutines::StartOnStaticRunner(Engine::Routine routine) {
    return AsyncStaticCoroutine::StartAsyncCoroutine(std::move(routine));
}

void NetworkRequestCoroutines::StopAsyncCoroutine(const Engine::RoutineHandle& handle) {
    AsyncStaticCoroutine::StopAsyncCoroutine(handle);
}

} // namespace Tovaro::Networking
