#include "src/redeem/CheckPixToBlock.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/time/DateTime.h"
#include "src/core/BuildSettings.h"
#include "src/localization/LanguageManager.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/ui/Loading.h"
#include "src/ui/ModalAlert.h"
#include "src/wallet/ZarleData.h"

namespace Tovaro::Pix {

void CheckPixToBlock::CheckPix() {
    auto url = urlPixCheck.GetURLFormat(Data::ZarleData::ProvisionalDeviceID());
    if (!url) {
        Engine::Log::Error("Error");
        return;
    }
    UI::Loading::ShowLoading();
    StartRoutine(Networking::NetworkRequestCoroutines::ClassRequestURL<RequestPixData>(
        *url, [this](std::optional<RequestPixData> reply) {
            UI::Loading::CloseLoading();
            OnReply(reply);
        }));
}

void CheckPixToBlock::OnReply(const std::optional<RequestPixData>& reply) {
    if (!reply || !reply->success) {
        Engine::Log::Error("Error");
        return;
    }
    if (reply->request_available) {
        unlockPix.Invoke();
        return;
    }
    date = reply->date;
    auto* alert = modalAlert.Get();
    if (!alert)
        return;
    alert->sceneObject()->SetActive(true);
    alert->SetText(BlockedText(*reply, BuildSettings::Instance().contactEmail));
}

std::string CheckPixToBlock::BlockedText(const RequestPixData& reply, const std::string& contactEmail) {
    const bool waiting = reply.status == "pending" || reply.status == "approved" || reply.status == "suspect";
    const std::string text = Localization::LanguageManager::GetStringId(waiting ? 205 : 206);
    std::string shown = reply.date;
    auto parsed = Engine::DateTime::Parse(reply.date);
    if (parsed)
        if (auto written = parsed->ToString("dd/MM/yyyy"))
            shown = *written;
    return Engine::FormatText(text, {shown, contactEmail});
}

} // namespace Tovaro::Pix
