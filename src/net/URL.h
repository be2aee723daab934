// One row of the endpoint table: the production and the test URL template of an endpoint.
#pragma once

#include "engine/core/Result.h"
#include "engine/record/Record.h"
#include "src/net/URLArgument.h"

#include <string>
#include <string_view>
#include <vector>

namespace LocalizeURL {

struct URL {
    std::string production;
    std::string test;

    // `test` while the table's test mode is on, else `production`.
    std::string GetURLValue() const;
    // The template with its placeholders filled by the percent-encoded arguments.
    Engine::Result<std::string> GetURLValue(const std::vector<URLArgument>& arguments) const;

    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("production", &URL::production),
                               Engine::MakeField("test", &URL::test));
    }
};

// Fills "{n}" (optionally "{n,width}" or "{n:format}", composite-format style) with the n-th argument,
// each percent-encoded as a query component; "{{" and "}}" are literal braces. The template's own
// characters are never changed. Fails on a placeholder beyond the arguments or a stray brace.
Engine::Result<std::string> FillTemplate(std::string_view urlTemplate,
                                         const std::vector<URLArgument>& arguments);

} // namespace LocalizeURL
