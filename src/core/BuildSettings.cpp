/*
 * Turns a JSON object into checked build settings and keeps one process-wide copy. Parse runs the
 * fields through small lambdas that share one failure text, and after the first error the rest
 * change nothing, so the caller hears of the earliest bad setting. Field order matters: storeHost
 * and its environment override must be final before the addresses built on it are expanded.
 * Instance fills the slot on first use, Set and Reset change that same slot, and LoadFile only
 * returns its result.
 */
#include "src/core/BuildSettings.h"

#include "common/Hex.h"
#include "engine/resources/Resources.h"
#include "src/core/crypto/OpenSsl.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace Tovaro {

namespace {

// A plain static without a lock: a Set or Reset must not overlap with other uses on another
// thread.
std::optional<BuildSettingsData>& Slot() {
    static std::optional<BuildSettingsData> settings;
    return settings;
}

// Plain ranges keep the answer independent of the locale, and negative char values are simply
// refused, where std::isalnum would be undefined for them.
bool IsAlnum(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
// The scheme must be in lower case.
bool IsWebAddress(const std::string& value) {
    return value.rfind("https://", 0) == 0 || value.rfind("http://", 0) == 0;
}

// Writes the store host in place of every ${storeHost}; any other ${...} is given back, unchanged.
std::optional<std::string> ExpandStoreHost(std::string& value, const std::string& storeHost) {
    // With a store host H, "${storeHost}/site" matches at 0, H is appended and at becomes 12; no
    // other "${" follows, so the tail is added and value becomes "H/site".
    static const std::string placeholder = "${storeHost}";
    std::string expanded;
    size_t at = 0;
    while (at < value.size()) {
        const size_t open = value.find("${", at);
        if (open == std::string::npos) {
            expanded += value.substr(at);
            break;
        }
        expanded += value.substr(at, open - at);
        if (value.compare(open, placeholder.size(), placeholder) != 0) {
            // For "a${x}b", open is 1 and close is 4, so the four characters "${x}" are returned
            // for the message. Without a closing brace the rest of the text is returned. Either
            // way value keeps its old content.
            const size_t close = value.find('}', open);
            return value.substr(open, close == std::string::npos ? std::string::npos : close - open + 1);
        }
        // The inserted host is not scanned again, because at moves through value and not through
        // expanded.
        expanded += storeHost;
        at = open + placeholder.size();
    }
    value = std::move(expanded);
    return std::nullopt;
}

} // namespace

Engine::Result<BuildSettingsData> BuildSettings::Parse(const nlohmann::json& json, std::string_view source) {
    using R = Engine::Result<BuildSettingsData>;
    const std::string where(source);
    if (!json.is_object())
        return R::Fail(where + ": the build settings must be a JSON object");
    BuildSettingsData out;
    std::string failure;
    // Reads one required text; on a missing, empty or non-text setting it records the failure and
    // leaves the target as it was.
    auto text = [&](const char* name, std::string& into) {
        if (!failure.empty())
            return;
        auto it = json.find(name);
        if (it == json.end())
            failure = where + ": the setting '" + name + "' is missing";
        else if (!it->is_string() || it->get_ref<const std::string&>().empty())
            failure = where + ": the setting '" + name + "' must be a non-empty text";
        else
            into = it->get<std::string>();
    };
    auto checkAddress = [&](const char* name, const std::string& value) {
        if (failure.empty() && !IsWebAddress(value))
            failure = where + ": the setting '" + name + "' must be an http:// or https:// address";
    };
    auto host = [&](const char* name, std::string& into) {
        text(name, into);
        checkAddress(name, into);
    };
    // A host written on the store host's: it follows storeHost, and so TOVARO_STORE_HOST, wherever it goes.
    auto hostOnStore = [&](const char* name, std::string& into) {
        text(name, into);
        if (!failure.empty())
            return;
        if (auto unknown = ExpandStoreHost(into, out.storeHost)) {
            failure = where + ": the setting '" + name + "' names '" + *unknown +
                      "', but only ${storeHost} may be written in it";
            return;
        }
        checkAddress(name, into);
    };
    std::string nameKeyHex;
    text("crypyKey", out.crypyKey);
    if (failure.empty()) {
        bool alnum = true;
        for (char c : out.crypyKey)
            alnum = alnum && IsAlnum(c);
        if (out.crypyKey.size() != 132 || !alnum)
            failure = where + ": the setting 'crypyKey' must be 132 ASCII letters and digits";
    }
    text("cryptNameKey", nameKeyHex);
    if (failure.empty()) {
        // The length is tested first and also guards the loop, so a shorter text is never indexed
        // past its end.
        bool hex = nameKeyHex.size() == 16;
        for (size_t i = 0; hex && i < 16; ++i)
            hex = Common::Hex::IsDigit(nameKeyHex[i]);
        if (!hex)
            failure = where + ": the setting 'cryptNameKey' must be 16 hexadecimal digits";
        else {
            // Two digits make one byte, high digit first: "1F" gives 1 * 16 + 15 = 31.
            for (size_t i = 0; i < 8; ++i)
                out.cryptNameKey[i] =
                    static_cast<std::uint8_t>(Common::Hex::DigitValue(nameKeyHex[2 * i]) * 16 +
                                              Common::Hex::DigitValue(nameKeyHex[2 * i + 1]));
            // With a weak DES key, encrypting twice gives back the plain text, so such a key stops
            // the load here.
            if (OpenSsl::IsWeakDesKey(out.cryptNameKey))
                failure = where + ": the setting 'cryptNameKey' is a weak DES key";
        }
    }
    host("storeHost", out.storeHost);
    // One value points the whole game at another store server.
    if (const char* store = std::getenv("TOVARO_STORE_HOST"); failure.empty() && store && *store) {
        out.storeHost = store;
        if (!IsWebAddress(out.storeHost))
            failure = where +
                      ": TOVARO_STORE_HOST, which replaces the setting 'storeHost', must be an http:// "
                      "or https:// address";
    }
    hostOnStore("siteHost", out.siteHost);
    hostOnStore("postalCodeLookupHost", out.postalCodeLookupHost);
    hostOnStore("getCountryUrl", out.getCountryUrl);
    hostOnStore("appUpdateServiceUrl", out.appUpdateServiceUrl);
    host("whatsAppShareHost", out.whatsAppShareHost);
    text("contactEmail", out.contactEmail);
    if (failure.empty() && out.contactEmail.find('@') == std::string::npos)
        failure = where + ": the setting 'contactEmail' must be an e-mail address";
    text("admobAppId", out.admobAppId);
    text("admobBannerId", out.admobBannerId);
    text("admobInterstitialId", out.admobInterstitialId);
    text("admobRewardedId", out.admobRewardedId);
    text("admobAppOpenId", out.admobAppOpenId);
    text("videoAdsAppId", out.videoAdsAppId);
    text("videoAdsBannerId", out.videoAdsBannerId);
    text("videoAdsRewardedId", out.videoAdsRewardedId);
    text("oneSignalAppId", out.oneSignalAppId);
    text("storageBucket", out.storageBucket);
    text("nrbfLibraryName", out.nrbfLibraryName);
    if (!failure.empty())
        return R::Fail(failure);
    // Copied from the input, so raw still holds the file's storeHost when the environment has
    // replaced it in out.
    out.raw = json;
    return out;
}

Engine::Result<BuildSettingsData> BuildSettings::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Engine::Result<BuildSettingsData>::Fail(path + ": the build settings file is missing");
    std::stringstream buffer;
    buffer << in.rdbuf();
    // The last argument turns exceptions off; malformed text comes back as a discarded value,
    // which the next test turns into a failed Result.
    auto json = nlohmann::json::parse(buffer.str(), nullptr, false);
    if (json.is_discarded())
        return Engine::Result<BuildSettingsData>::Fail(path + ": the build settings are not valid JSON");
    return Parse(json, path);
}

const BuildSettingsData& BuildSettings::Instance() {
    auto& slot = Slot();
    // The slot is filled only after loading and parsing both succeed, so a throw leaves it empty
    // and the next call tries again. After a Set the resources are not read at all.
    if (!slot) {
        auto json = Engine::Resources::LoadJson("BuildSettings");
        if (!json)
            throw std::runtime_error("the build settings (BuildSettings) cannot be loaded: " +
                                     json.ErrorText());
        auto loaded = Parse(*json, "BuildSettings");
        if (!loaded)
            throw std::runtime_error(loaded.ErrorText());
        slot = std::move(loaded.Value());
    }
    return *slot;
}

void BuildSettings::Set(BuildSettingsData settings) {
    Slot() = std::move(settings);
}

// Destroys the stored settings, so a reference obtained from Instance() must not be used
// afterwards.
void BuildSettings::Reset() {
    Slot().reset();
}

} // namespace Tovaro
