// A reference to one endpoint of the table, optionally with named query parameters appended to its template.
#pragma once

#include "engine/core/Result.h"
#include "src/net/URLArgument.h"

#include <string>
#include <vector>

namespace LocalizeURL {

struct URLId {
    std::string id;
    bool customParams = false;
    std::string separatorParams = "&";
    std::string separatorKeyAndValue = "=";
    std::vector<std::string> urlParams;

    URLId() = default;
    explicit URLId(std::string id) : id(std::move(id)) {}
    URLId(std::string id, std::vector<std::string> params)
        : id(std::move(id)), customParams(true), urlParams(std::move(params)) {}

    // The endpoint's template with the custom parameters appended; placeholders left unfilled.
    Engine::Result<std::string> GetURL() const;

    // GetURL() with the arguments filled in. A failure (unknown id, placeholder beyond the arguments) is a
    // configuration error: it is logged here and the caller must not make the request.
    Engine::Result<std::string> GetURLFormat(const std::vector<URLArgument>& arguments) const;

    template <class... Arguments>
    Engine::Result<std::string> GetURLFormat(const Arguments&... arguments) const {
        return GetURLFormat(std::vector<URLArgument>{URLArgument(arguments)...});
    }
};

} // namespace LocalizeURL
