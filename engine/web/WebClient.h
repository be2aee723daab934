// The one libcurl multi handle every transfer runs on, advanced without blocking when polled.
#pragma once

#include "engine/web/WebRequest.h"

#include <curl/curl.h>

#include <cstddef>
#include <unordered_map>

namespace Engine {

class WebClient {
public:
    // Never destroyed: requests held in static storage may outlive any exit-time destructor order.
    static WebClient& Instance();

    CURLM* Multi() const { return multi; }
    void Add(WebRequest::State* state);
    void Remove(WebRequest::State* state);
    std::size_t Count() const { return active.size(); }
    // Runs the transfers and finishes those that ended.
    void Poll();

private:
    WebClient();

    CURLM* multi = nullptr;
    std::unordered_map<CURL*, WebRequest::State*> active;
};

} // namespace Engine
