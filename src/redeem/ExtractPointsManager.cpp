#include "src/redeem/ExtractPointsManager.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneObject.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/ui/Loading.h"
#include "src/ui/ModalManager.h"
#include "src/wallet/ZarleData.h"
#include "src/widgets/Row.h"
#include "src/widgets/Table.h"

namespace Tovaro::ExtractPoints {

std::array<std::string, 3> ExtractPointsManager::RowTexts(const DataExtract& entry) {
    // The server's texts are text ids or literal texts, read the one way the modal pages read theirs.
    std::string description = UI::ModalManager::DescriptionText(entry.description);
    std::string amount = entry.points < 0 ? "<color=red>" + std::to_string(entry.points) + "</color>"
                                          : "<color=green>+" + std::to_string(entry.points) + "</color>";
    return {entry.date, description, amount};
}

void ExtractPointsManager::OnEnable() {
    Engine::PlayerPrefs::SetInt(kShowButtonAnimation, 1);
    if (auto* animation = buttonAnimation.Get())
        animation->SetActive(false);
    auto url = urlId.GetURLFormat(Data::ZarleData::ProvisionalDeviceID());
    if (!url) {
        ShowReply(std::nullopt);
        return;
    }
    UI::Loading::ShowLoading();
    Engine::Ref<ExtractPointsManager> self(this);
    // On the app-wide runner: the reply is awaited even if the panel closes meanwhile.
    Networking::NetworkRequestCoroutines::AsyncClassRequestURL<ExtractPoints>(
        *url, [self](std::optional<ExtractPoints> reply) {
            UI::Loading::CloseLoading();
            if (auto* manager = self.Get())
                manager->ShowReply(reply);
        });
}

void ExtractPointsManager::ShowReply(const std::optional<ExtractPoints>& reply) {
    if (!reply || !reply->success) {
        Engine::Log::Error("Ocorreu um erro inesperado!");
        sceneObject()->SetActive(false);
        if (auto* modal = errorModal.Get())
            modal->SetActive(true);
        return;
    }
    if (auto* table = tablePoints.Get()) {
        table->RemoveAll();
        for (const DataExtract& entry : reply->data) {
            if (entry.points == 0)
                continue;
            Row* row = table->AddRow();
            if (!row)
                break;
            auto texts = RowTexts(entry);
            for (int i = 0; i < 3; ++i)
                row->SetRowText(i, texts[static_cast<size_t>(i)]);
        }
    }
    if (auto* result = resultRow.Get())
        result->SetRowText(0, std::to_string(Data::ZarleData::ZarlePoints()));
}

} // namespace Tovaro::ExtractPoints
