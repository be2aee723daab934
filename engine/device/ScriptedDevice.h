// A device for tests and scripted sessions: every value is set by the test and every opened link is recorded.
#pragma once

#include "engine/device/Device.h"

#include <string>
#include <vector>

namespace Engine {

// The overrides read the public fields at call time, so a value changed in mid-test shows on the
// next call.
class ScriptedDevice : public Device {
public:
    std::string identifier = "scripted-device-0001";
    // Independent of locale: changing one leaves the other as it was, so a test that switches
    // language sets both.
    SystemLanguage language = SystemLanguage::Portuguese;
    std::string locale = "pt-BR";
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    bool openUrlResult = true;
    // In call order, with duplicates kept and no check of the link; refused links are recorded
    // too, when openUrlResult is false.
    std::vector<std::string> openedUrls;
    std::string clipboard;
    PackageInfo package{"com.tovaro.game", "1.0.0", 1};
    std::string platformName = "Scripted";

    std::string deviceUniqueIdentifier() override { return identifier; }
    SystemLanguage systemLanguage() override { return language; }
    std::string systemLocale() override { return locale; }
    NetworkReachability internetReachability() override { return reachability; }
    bool OpenURL(std::string_view url) override {
        // Stores its own copy, because the view may not outlive the call.
        openedUrls.emplace_back(url);
        return openUrlResult;
    }
    std::string GetClipboard() override { return clipboard; }
    void SetClipboard(std::string_view text) override { clipboard = std::string(text); }
    PackageInfo packageInfo() override { return package; }
    std::string platform() override { return platformName; }
};

} // namespace Engine
