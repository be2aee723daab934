#include "src/referral/InviteManager.h"

#include "common/ServicePaths.h"
#include "engine/culture/Culture.h"
#include "engine/log/Log.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Text.h"
#include "src/core/BuildSettings.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/wallet/ZarleData.h"

namespace Tovaro::Referral {

using Networking::NetworkRequestCoroutines;

bool InviteManager::memberCheckFlow = true;
std::optional<MemberGetMemberCheck> InviteManager::memberGetMember;

void InviteManager::Awake() {
    memberCheckFlow = Data::ZarleData::CountryCode() == CountrySystem::Countries::BR;
    if (!memberCheckFlow)
        return;
    if (Engine::Text* label = loacalizeTextId.Get())
        label->text = customTextButton;
    StartRoutine(FetchStatus());
}

Engine::Routine InviteManager::FetchStatus() {
    std::optional<MemberGetMemberCheck> reply;
    Engine::Routine request = NetworkRequestCoroutines::ClassRequestURL<MemberGetMemberCheck>(
        BuildSettings::Instance().storeHost + Common::ServicePaths::kMemberGetMemberStatus,
        [&reply](std::optional<MemberGetMemberCheck> r) { reply = std::move(r); });
    co_await request;
    memberGetMember = std::move(reply);
}

void InviteManager::InviteFriendEventButton() {
    (memberCheckFlow ? newFlowEvent : oldFlowEvent).Invoke();
}

void InviteManager::PutFriendReferralCodeEventButton() {
    (memberCheckFlow ? newFlowPutCodeEvent : oldFlowPutCodeEvent).Invoke();
}

std::string InviteManager::GetStartDate() {
    if (!memberGetMember)
        return {};
    Engine::Log::Info(memberGetMember->mgm_started_at);
    auto date = Engine::DateTime::ParseExact(memberGetMember->mgm_started_at, "yyyy-MM-dd",
                                             Engine::Culture::Invariant());
    if (!date)
        return {};
    auto text = date->ToString("dd/MM/yyyy", Engine::Culture::Invariant());
    return text ? *text : std::string();
}

} // namespace Tovaro::Referral
