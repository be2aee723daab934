/*
 * Loads the wall's settings once and builds two kinds of address from their templates. Load reads
 * the asset and puts the store host into its texts, and current keeps the result for the whole
 * process. Both builders refuse a blank wall code, fall back to the device identifier for a blank
 * user, fill the template and append the parameters as numbered sub ids. Each leaves its result in
 * the shared url member as well as returning it.
 */
#include "src/ads/AdGateConfig.h"

#include "common/PercentEncoding.h"
#include "engine/device/Device.h"
#include "engine/resources/Resources.h"
#include "src/core/BuildSettings.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace Tovaro::Ads {

namespace {

using UrlResult = Engine::Result<std::string>;

// The desktop build has no phone model to tell the wall.
constexpr const char* kModel = "Desktop";

// White space is dropped before encoding, so it never shows up as an escape: "a b" becomes "ab".
std::string Encoded(const std::string& value) {
    return Common::PercentEncoding::Encode(AdGateConfig::RemoveSpace(value));
}

std::string Fill(std::string format, const std::string& wallCode, const std::string& userId) {
    // The first occurrence of each slot is replaced, and 3 is the length of "{0}" and "{1}". With
    // wall code "a b" and user "7", "/{0}/{1}?" becomes "/ab/7?".
    for (auto [slot, value] : {std::pair{"{0}", &wallCode}, std::pair{"{1}", &userId}})
        if (size_t at = format.find(slot); at != std::string::npos)
            format.replace(at, 3, Encoded(*value));
    return format;
}

} // namespace

std::string AdGateConfig::RemoveSpace(const std::string& text) {
    std::string out;
    // The bytes are read as unsigned char because std::isspace is undefined for negative values,
    // which bytes of non-ASCII text can be in a plain char.
    for (unsigned char c : text)
        if (!std::isspace(c))
            out += static_cast<char>(c);
    return out;
}

std::string AdGateConfig::AddKeyValueToUrl(const std::string& key, const std::string& value) {
    return key + "=" + value;
}

Engine::Result<AdGateConfig> AdGateConfig::Load() {
    auto json = Engine::Resources::LoadJson("Config/AdGateConfig");
    if (!json)
        return Engine::Result<AdGateConfig>::Fail(json.ErrorText());
    AdGateConfig config;
    const std::string host = BuildSettings::Instance().storeHost;
    // Returns false and leaves the field's default when the key is absent or not a string. The 12
    // below is the length of "${storeHost}", and only its first occurrence is replaced.
    auto text = [&](const char* name, std::string& field) {
        if (!json->contains(name) || !(*json)[name].is_string())
            return false;
        field = (*json)[name].get<std::string>();
        if (size_t at = field.find("${storeHost}"); at != std::string::npos)
            field.replace(at, 12, host);
        return true;
    };
    if (!text("offerWallUrlLive", config.offerWallUrlLive) || !text("conversionUrl", config.conversionUrl))
        return Engine::Result<AdGateConfig>::Fail(
            "Config/AdGateConfig: offerWallUrlLive and conversionUrl are texts");
    // The results are ignored because these two are optional: without them sdk keeps its built-in
    // default and mapWallCode stays empty.
    text("sdk", config.sdk);
    text("mapWallCode", config.mapWallCode);
    config.debugMode = json->value("debugMode", false);
    return config;
}

AdGateConfig& AdGateConfig::current() {
    // Runs Load on the first call only. A failed load leaves a default config with empty templates
    // for the rest of the process, without another try and without a message from here.
    static AdGateConfig config = [] {
        auto loaded = Load();
        return loaded ? *loaded : AdGateConfig{};
    }();
    return config;
}

// The list starts without a separator, so the caller has to supply the "?" or "&" in front of it.
std::string AdGateConfig::GetDefaultDeviceIdentifiers() const {
    Engine::Device& device = Engine::Device::Current();
    return AddKeyValueToUrl("android_id", Encoded(device.deviceUniqueIdentifier())) + "&" +
           AddKeyValueToUrl("model", Encoded(kModel)) + "&" + AddKeyValueToUrl("mfg", "Android") + "&" +
           AddKeyValueToUrl("osVersion", Encoded(device.platform())) + "&" +
           AddKeyValueToUrl("pid", Encoded(device.packageInfo().packageName)) + "&" +
           AddKeyValueToUrl("sdk", Encoded(sdk));
}

UrlResult AdGateConfig::GetOfferWallUrlWithParams(const std::string& wallCode, const std::string& userId,
                                                  const std::vector<std::string>& parameters) {
    if (RemoveSpace(wallCode).empty())
        return UrlResult::Fail("AdGate: the wall code is empty");
    const std::string user =
        RemoveSpace(userId).empty() ? Engine::Device::Current().deviceUniqueIdentifier() : userId;
    std::string built = Fill(offerWallUrlLive, wallCode, user);
    // Sub ids are numbered from 2: parameters "x" and "y" add "&s2=x&s3=y", and the "&" below then
    // separates the identifiers. Without parameters the identifiers follow the template directly,
    // which is why it ends in "?".
    for (size_t i = 0; i < parameters.size(); ++i)
        built += "&s" + std::to_string(i + 2) + "=" + Encoded(parameters[i]);
    if (!parameters.empty())
        built += "&";
    built += GetDefaultDeviceIdentifiers();
    url = built;
    return built;
}

UrlResult AdGateConfig::GetConversionListUrlWithParams(const std::string& wallCode, const std::string& userId,
                                                       const std::vector<std::string>& parameters) {
    if (RemoveSpace(wallCode).empty())
        return UrlResult::Fail("AdGate: the wall code is empty");
    const std::string user =
        RemoveSpace(userId).empty() ? Engine::Device::Current().deviceUniqueIdentifier() : userId;
    std::string built = Fill(conversionUrl, wallCode, user);
    // This template has no query of its own, so the first parameter opens one: "x" and "y" give
    // "?s2=x&s3=y". No device identifiers are added here.
    for (size_t i = 0; i < parameters.size(); ++i)
        built +=
            (i == 0 ? "?" : "&") + std::string("s") + std::to_string(i + 2) + "=" + Encoded(parameters[i]);
    url = built;
    return built;
}

} // namespace Tovaro::Ads
