// The request routines every feature uses: GET a URL and call back once with the reply decoded into a record,
// a success flag, a loose JSON map or a sprite; nothing (or false) on any failure.
#pragma once

#include "engine/log/Log.h"
#include "engine/record/JsonRecord.h"
#include "engine/routine/Routine.h"
#include "engine/web/WebRequest.h"
#include "src/net/ImageDecoder.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Tovaro::Networking {

using JsonDictionary = std::map<std::string, nlohmann::json>;

class NetworkRequestCoroutines {
public:
    template <class T> using Callback = std::function<void(std::optional<T>)>;

    // Not started: run it on a component (it then ends silently with that component) or on the static runner.
    // The options default to RequestOptions(); a caller that must not wait long passes WithTimeLimit(...).
    template <class T>
    static Engine::Routine ClassRequestURL(std::string url, Callback<T> callback,
                                           Engine::WebRequestOptions options = RequestOptions());

    // Started at once on the static runner; survives scene changes.
    template <class T>
    static Engine::RoutineHandle AsyncClassRequestURL(std::string url, Callback<T> callback) {
        return StartOnStaticRunner(ClassRequestURL<T>(std::move(url), std::move(callback)));
    }

    // Success flag only: the body is not read.
    static Engine::Routine ClassRequestURL(std::string url, std::function<void(bool)> callback);

    static Engine::Routine ClassRequestURLDictionary(std::string url, Callback<JsonDictionary> callback,
                                                     Engine::WebRequestOptions options = RequestOptions());

    static Engine::Routine SpriteRequestURL(std::string url,
                                            Callback<std::shared_ptr<Engine::Sprite>> callback);

    static void StopAsyncCoroutine(const Engine::RoutineHandle& handle);
    static Engine::RoutineHandle StartOnStaticRunner(Engine::Routine routine);

    // Decodes a reply body the way every request does: nothing for JSON null, a failure for text that is
    // not JSON or does not fit T (members matched ignoring case, extras ignored, defaults kept).
    template <class T> static Engine::Result<std::optional<T>> Decode(const std::string& body);

    // Options of every request (size cap); tests and tools may change them.
    static Engine::WebRequestOptions& RequestOptions();
    // RequestOptions() with a shorter time limit than the engine's, for requests a screen waits on.
    static Engine::WebRequestOptions WithTimeLimit(std::chrono::milliseconds limit);
};

template <class T>
Engine::Result<std::optional<T>> NetworkRequestCoroutines::Decode(const std::string& body) {
    using Out = Engine::Result<std::optional<T>>;
    auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded())
        return Out::Fail("the reply is not valid JSON: " + body.substr(0, 200));
    if (json.is_null())
        return std::optional<T>{};
    T value{};
    if (auto error = Engine::JsonDetail::Read(json, value, "", false))
        return Out::Fail("the reply does not fit the record: " + *error);
    return std::optional<T>{std::move(value)};
}

template <class T>
Engine::Routine NetworkRequestCoroutines::ClassRequestURL(std::string url, Callback<T> callback,
                                                          Engine::WebRequestOptions options) {
    auto request = Engine::WebRequest::Get(url, options);
    co_await request;
    if (!request.Succeeded()) {
        Engine::Log::Info(request.Error());
        if (callback)
            callback(std::nullopt);
        co_return;
    }
    auto decoded = Decode<T>(request.Body());
    if (!decoded) {
        Engine::Log::Error(decoded.ErrorText());
        if (callback)
            callback(std::nullopt);
        co_return;
    }
    if (callback)
        callback(std::move(*decoded));
}

} // namespace Tovaro::Networking
