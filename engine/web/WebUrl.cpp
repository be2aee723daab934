/*
 * Breaks a URL into the parts that matter for permission and decides whether a request may go
 * there. ParseUrl comes first; AllowedTarget judges its result and asks IsLoopbackHost when the
 * scheme is plain http.
 */
#include "engine/web/WebUrl.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace Engine {

namespace {

// The unsigned char parameter matters: tolower is undefined for negative values, which plain char
// can hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

// Leaves parts untouched on failure. The host and scheme are lowered so that later comparisons can
// be exact.
bool ParseUrl(const std::string& url, UrlParts& parts, std::string& error) {
    CURLU* handle = curl_url();
    if (!handle) {
        error = "out of memory";
        return false;
    }
    bool ok = false;
    if (curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        error = "malformed URL";
    } else {
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        if (curl_url_get(handle, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(handle, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
            parts.scheme = Lower(scheme);
            parts.host = Lower(host);
            parts.port = port;
            ok = true;
        } else {
            error = "malformed URL";
        }
        // Strings not fetched because an earlier one failed are still null, which curl_free
        // accepts.
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(handle);
    return ok;
}

bool AllowedTarget(const UrlParts& parts, std::string& error) {
    if (parts.scheme == "https")
        return true;
    if (parts.scheme == "http") {
        if (IsLoopbackHost(parts.host))
            return true;
        error = "plain http is only allowed to loopback hosts (" + parts.host + ")";
        return false;
    }
    error = "unsupported scheme '" + parts.scheme + "'";
    return false;
}

bool IsLoopbackHost(const std::string& rawHost) {
    std::string host = Lower(rawHost);
    if (host == "localhost" || host == "[::1]" || host == "::1")
        return true;
    // 127.0.0.0/8 written as a plain dotted quad.
    int parts = 0;
    size_t i = 0;
    // The <= lets a trailing dot produce one more, empty piece, so "127.0.0.1." is refused, as is
    // an empty host.
    while (i <= host.size()) {
        size_t end = host.find('.', i);
        if (end == std::string::npos)
            end = host.size();
        std::string piece = host.substr(i, end - i);
        if (piece.empty() || piece.size() > 3 ||
            !std::all_of(piece.begin(), piece.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
            return false;
        // At most three digits get here, so stoi cannot overflow or throw.
        int value = std::stoi(piece);
        if (value > 255 || (parts == 0 && value != 127))
            return false;
        ++parts;
        i = end + 1;
    }
    // Short forms fail: "127.1" has just two pieces.
    return parts == 4;
}

} // namespace Engine
