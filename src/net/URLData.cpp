/*
 * Turns the JSON resource "URL Data" into a table of endpoint ids and hands out its rows from one
 * shared copy. Instance is the gate: it loads the JSON, takes the host names from BuildHosts, has
 * FromJson fill the "${name}" marks through Substitute, and keeps the result in the slot behind
 * Cached. The lookups go through Instance, so the first of them causes the load. A failed load is
 * logged and leaves the slot empty, so the next call tries again.
 */
#include "src/net/URLData.h"

#include "engine/log/Log.h"
#include "engine/record/JsonRecord.h"
#include "engine/resources/Resources.h"
#include "src/core/BuildSettings.h"
#include "src/net/URLId.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace LocalizeURL {

namespace {

std::shared_ptr<URLData>& Cached() {
    static std::shared_ptr<URLData> table;
    return table;
}

Engine::Result<std::string> Substitute(const std::string& text,
                                       const std::map<std::string, std::string>& hosts) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        size_t start = text.find("${", i);
        if (start == std::string::npos) {
            out.append(text, i, std::string::npos);
            break;
        }
        out.append(text, i, start - i);
        size_t end = text.find('}', start);
        if (end == std::string::npos)
            return Engine::Result<std::string>::Fail("unterminated '${' in '" + text + "'");
        std::string name = text.substr(start + 2, end - start - 2);
        auto host = hosts.find(name);
        if (host == hosts.end())
            return Engine::Result<std::string>::Fail("unknown setting '${" + name + "}' in '" + text + "'");
        out += host->second;
        i = end + 1;
    }
    return out;
}

} // namespace

Engine::Result<URLData> URLData::FromJson(const nlohmann::json& json,
                                          const std::map<std::string, std::string>& hosts) {
    if (!json.is_object())
        return Engine::Result<URLData>::Fail("the endpoint table is not a JSON object");
    URLData table;
    // testMode may be left out and then stays false; a value of another type fails the load.
    if (auto it = json.find("testMode"); it != json.end()) {
        if (!it->is_boolean())
            return Engine::Result<URLData>::Fail("testMode: expected true or false");
        table.testMode = it->get<bool>();
    }
    auto dictionary = json.find("dictionaryURL");
    if (dictionary == json.end() || !dictionary->is_object())
        return Engine::Result<URLData>::Fail("dictionaryURL: expected an object of endpoint ids");
    for (auto it = dictionary->begin(); it != dictionary->end(); ++it) {
        auto row = Engine::FromJson<URL>(it.value());
        if (!row)
            return Engine::Result<URLData>::Fail("dictionaryURL." + it.key() + ": " + row.ErrorText());
        // Both templates are filled in place before the row is stored, and one bad mark in either
        // refuses the whole table.
        for (std::string* text : {&row->production, &row->test}) {
            auto filled = Substitute(*text, hosts);
            if (!filled)
                return Engine::Result<URLData>::Fail("dictionaryURL." + it.key() + ": " + filled.ErrorText());
            *text = *filled;
        }
        table.dictionaryURL.emplace(it.key(), *row);
    }
    return table;
}

std::map<std::string, std::string> URLData::BuildHosts() {
    // The build settings already apply TOVARO_STORE_HOST over storeHost.
    try {
        const auto& settings = Tovaro::BuildSettings::Instance();
        return {{"storeHost", settings.storeHost}, {"siteHost", settings.siteHost}};
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("BuildSettings: ") + e.what());
        // With no hosts a template without marks still loads, but the first "${...}" makes
        // FromJson fail as an unknown setting.
        return {};
    }
}

std::shared_ptr<URLData> URLData::Instance() {
    // A reference to the static slot, so that the assignment further down fills the cache.
    auto& table = Cached();
    if (table)
        return table;
    auto json = Engine::Resources::LoadJson("URL Data");
    if (!json) {
        Engine::Log::Error("URL Data: " + json.ErrorText());
        return nullptr;
    }
    auto loaded = FromJson(*json, BuildHosts());
    if (!loaded) {
        Engine::Log::Error("URL Data: " + loaded.ErrorText());
        return nullptr;
    }
    table = std::make_shared<URLData>(std::move(*loaded));
    return table;
}

void URLData::SetInstance(std::shared_ptr<URLData> table) {
    // Null empties the slot and makes the next Instance call load again; whoever still holds the
    // old table keeps it alive.
    Cached() = std::move(table);
}

bool URLData::TestMode() {
    auto table = Instance();
    return table && table->testMode;
}

void URLData::SetTestMode(bool value) {
    // May itself cause the load; without a table the value is dropped.
    if (auto table = Instance())
        table->testMode = value;
}

const DictionaryURL& URLData::GetDictionaryURL() {
    static const DictionaryURL empty;
    // The result refers into the cached table, so it lasts only as long as that table does.
    auto table = Instance();
    return table ? table->dictionaryURL : empty;
}

Engine::Result<URL> URLData::GetURLData(const std::string& id) {
    auto table = Instance();
    if (!table)
        return Engine::Result<URL>::Fail("the endpoint table \"URL Data\" is not available");
    auto it = table->dictionaryURL.find(id);
    if (it == table->dictionaryURL.end())
        return Engine::Result<URL>::Fail("endpoint id '" + id + "' is not in the table \"URL Data\"");
    return it->second;
}

Engine::Result<URL> URLData::GetURLData(const URLId& id) {
    return GetURLData(id.id);
}

} // namespace LocalizeURL
