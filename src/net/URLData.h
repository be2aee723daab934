// The endpoint table: for each endpoint id a production and a test URL template, loaded once by name.
#pragma once

#include "engine/core/Result.h"
#include "src/net/URL.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>

namespace LocalizeURL {

struct URLId;

using DictionaryURL = std::map<std::string, URL>;

class URLData {
public:
    bool testMode = false;
    DictionaryURL dictionaryURL;

    // The table named "URL Data", loaded on first use (and again after it has been reset), then cached.
    // Null when it cannot be loaded; the reason has been logged.
    static std::shared_ptr<URLData> Instance();
    static void SetInstance(std::shared_ptr<URLData> table);

    static bool TestMode();
    // For the rest of the run only; the shipped table is not changed.
    static void SetTestMode(bool value);
    static const DictionaryURL& GetDictionaryURL();

    // The row of that id, or a failure naming the id (a configuration error: no request may be made).
    static Engine::Result<URL> GetURLData(const std::string& id);
    static Engine::Result<URL> GetURLData(const URLId& id);

    // Builds a table from its JSON form {"testMode": bool, "dictionaryURL": {id: {"production", "test"}}},
    // replacing each "${name}" of the templates by hosts[name] (storeHost, siteHost).
    static Engine::Result<URLData> FromJson(const nlohmann::json& json,
                                            const std::map<std::string, std::string>& hosts);

    // The hosts the shipped templates refer to: the build settings, with TOVARO_STORE_HOST overriding
    // storeHost.
    static std::map<std::string, std::string> BuildHosts();
};

} // namespace LocalizeURL
