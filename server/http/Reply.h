// One HTTP reply of the API: a status code and one JSON object.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Server {

struct Reply {
    int status = 200;
    nlohmann::json body = nlohmann::json::object();

    static Reply Ok(nlohmann::json body) { return Reply{200, std::move(body)}; }
    static Reply Error(int status, const std::string& error) {
        return Reply{status, nlohmann::json{{"success", false}, {"error", error}}};
    }
};

} // namespace Server
