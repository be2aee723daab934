#include "src/referral/LevelEventToValidateIndication.h"

#include "common/CountryCodes.h"
#include "engine/log/Log.h"
#include "src/core/PrefsExtensions.h"
#include "src/referral/ReferralPrefKeys.h"
#include "src/wallet/ZarleApi.h"
#include "src/wallet/ZarleData.h"

namespace Tovaro::Referral {

namespace {
// What the app asks for; the server books its own amount, and only once the referral reached its level.
constexpr int kInviterPoints = 40;
} // namespace

bool LevelEventToValidateIndication::IsValidatedIndication() {
    return PrefsExtensions::GetBool(ReferralPrefKeys::IsValidatedIndication, false);
}

void LevelEventToValidateIndication::SetIsValidatedIndication(bool value) {
    PrefsExtensions::SetBool(ReferralPrefKeys::IsValidatedIndication, value);
}

void LevelEventToValidateIndication::Awake() {
    if (IsValidatedIndication())
        return;
    const std::string inviter = Data::ZarleData::DeviceIdPlayerInviteCode();
    if (Data::ZarleData::LastLevelPlayed() < levelTarget || inviter.empty())
        return;
    const std::string country(
        Engine::EnumToName(Data::ZarleData::CountryCode()).value_or(Common::CountryCodes::kNone));
    const std::string type = "i_indicated_" + Data::ZarleData::ProvisionalDeviceID() + "_" + country;
    Networking::ZarleApi::SetPointsGainType(
        type, kInviterPoints, inviter, [](std::optional<Networking::ResultPoints> reply) {
            if (reply)
                SetIsValidatedIndication(true);
            else
                Engine::Log::Info("The inviter's reward was not booked; it is asked for again next time");
        });
}

} // namespace Tovaro::Referral
