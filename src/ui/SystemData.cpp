/*
 * Turns the body of a status reply into a SystemData, or into a failure with a readable reason,
 * and writes its data record back out as text for the log. FromJsonText checks the outer shape
 * first, then reads each member through ReadMember, which reports a wrong type by name.
 */
#include "src/ui/SystemData.h"

#include <nlohmann/json.hpp>

namespace Tovaro::Networking {

namespace {

template <class T>
bool ReadMember(const nlohmann::json& object, const char* name, T& out, std::string& error) {
    auto it = object.find(name);
    // An absent or null member counts as success and leaves out at its default.
    if (it == object.end() || it->is_null())
        return true;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) {
            error = std::string("'") + name + "' is not true or false";
            return false;
        }
    } else {
        if (!it->is_string()) {
            error = std::string("'") + name + "' is not a text";
            return false;
        }
    }
    out = it->get<T>();
    return true;
}

} // namespace

Engine::Result<SystemData> SystemData::FromJsonText(std::string_view body) {
    using R = Engine::Result<SystemData>;
    // The false argument turns exceptions off, so bad input comes back as a discarded value.
    auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded())
        return R::Fail("the status reply is not JSON");
    if (!json.is_object())
        return R::Fail("the status reply is not a JSON object");
    SystemData status;
    std::string error;
    if (!ReadMember(json, "success", status.success, error) || !ReadMember(json, "type", status.type, error))
        return R::Fail(error);
    if (auto data = json.find("data"); data != json.end() && !data->is_null()) {
        if (!data->is_object())
            return R::Fail("'data' is not an object");
        if (!ReadMember(*data, "title", status.data.title, error) ||
            !ReadMember(*data, "text", status.data.text, error))
            return R::Fail(error);
    }
    return status;
}

std::string SystemData::DataToLogText() const {
    // ordered_json keeps title first, where plain json would sort text before it. Line breaks
    // inside the strings are escaped.
    return nlohmann::ordered_json{{"title", data.title}, {"text", data.text}}.dump();
}

} // namespace Tovaro::Networking
