/*
 * Turns an endpoint id into a request URL: GetURL looks up the table row and appends any custom
 * parameters as numbered slots, and GetURLFormat fills the slots and logs a failure from either
 * step.
 */
#include "src/net/URLId.h"

#include "engine/log/Log.h"
#include "src/net/URLData.h"

namespace LocalizeURL {

Engine::Result<std::string> URLId::GetURL() const {
    auto row = URLData::GetURLData(id);
    if (!row)
        return Engine::Result<std::string>::Fail(row.ErrorText());
    std::string url = row->GetURLValue();
    if (!customParams)
        return url;
    // With params "a" and "b" and the default separators this appends "a={0}&b={1}".
    for (size_t i = 0; i < urlParams.size(); ++i) {
        url += urlParams[i] + separatorKeyAndValue + "{" + std::to_string(i) + "}";
        if (i + 1 < urlParams.size())
            url += separatorParams;
    }
    return url;
}

Engine::Result<std::string> URLId::GetURLFormat(const std::vector<URLArgument>& arguments) const {
    auto url = GetURL();
    if (url)
        url = FillTemplate(*url, arguments);
    if (!url)
        Engine::Log::Error("Endpoint configuration error: " + url.ErrorText());
    return url;
}

} // namespace LocalizeURL
