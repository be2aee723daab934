/*
 * Pairs each easy handle with its request state, so a completion message from libcurl leads back
 * to the request it belongs to. Add and Remove change that map and the multi handle together. Poll
 * drives the transfers, then passes the ended ones to WebTransfer::Finish.
 */
#include "engine/web/WebClient.h"

#include "engine/web/WebTransfer.h"

#include <utility>
#include <vector>

namespace Engine {

WebClient& WebClient::Instance() {
    static WebClient* client = new WebClient();
    return *client;
}

WebClient::WebClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
}

void WebClient::Add(WebRequest::State* state) {
    active[state->easy] = state;
    curl_multi_add_handle(multi, state->easy);
}

void WebClient::Remove(WebRequest::State* state) {
    // A state that is not in the map is left alone, so removing it twice is harmless.
    if (active.erase(state->easy) > 0)
        curl_multi_remove_handle(multi, state->easy);
}

void WebClient::Poll() {
    if (active.empty())
        return;
    int running = 0;
    curl_multi_perform(multi, &running);
    std::vector<std::pair<WebRequest::State*, CURLcode>> finished;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        // Messages for handles no longer in the map are dropped.
        auto it = active.find(message->easy_handle);
        if (it != active.end())
            finished.emplace_back(it->second, message->data.result);
    }
    // Finishing may add a transfer back (a redirect), so the messages are read out first.
    for (auto& [state, result] : finished)
        WebTransfer::Finish(state, result);
}

} // namespace Engine
