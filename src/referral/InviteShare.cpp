#include "src/referral/InviteShare.h"

#include "common/PercentEncoding.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "src/core/BuildSettings.h"
#include "src/referral/ReferralTexts.h"

namespace Tovaro::Referral::InviteShare {

namespace T = Localization::ReferralTexts;

std::string Message(const std::string& code) {
    return Localization::Text(T::ShareFirst) + "\n\n" + Localization::Text(T::ShareBeforeCode) + code +
           "\n\n" + Localization::Text(T::ShareLast);
}

std::string WhatsAppLink(const std::string& message) {
    return BuildSettings::Instance().whatsAppShareHost +
           "/send?text=" + Common::PercentEncoding::Encode(message);
}

void CopyToClipboard(const std::string& text) {
    Engine::Device::Current().SetClipboard(text);
}

void OpenWhatsApp(const std::string& message) {
    if (!Engine::Device::Current().OpenURL(WhatsAppLink(message)))
        Engine::Log::Warning("The WhatsApp share link could not be opened");
}

} // namespace Tovaro::Referral::InviteShare
