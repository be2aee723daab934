#include "src/redeem/TransferZarlePoints.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "src/localization/LanguageManager.h"
#include "src/wallet/ZarleData.h"

namespace Tovaro {

using CountrySystem::Countries;

namespace {

bool InBrazil() {
    return Data::ZarleData::CountryCode() == Countries::BR;
}

void Show(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (Engine::SceneObject* o = object.Get())
        o->SetActive(shown);
}

} // namespace

void TransferZarlePoints::OnClick() {
    Show(InBrazil() ? ZarlePointsTransferMainPt : zarlePointsMainModal, true);
}

void TransferZarlePoints::CheckPoints(std::int32_t checkPointsValue) {
    if (Data::ZarleData::ZarlePoints() < checkPointsValue) {
        if (Engine::Text* t = internationalTransferNotOkModalText.Get())
            t->text = Localization::LanguageManager::GetStringId(123);
        Show(internationalPointsTransferNotOkModal, true);
        return;
    }
    Show(zarlePointsMainModal, false);
    if (InBrazil()) {
        Show(ZarlePointsTransferMainPt, false);
        Show(zarlePointsOkModal, true);
    } else {
        Show(settingsButton, false);
        Show(internationalPointsTransferOkModal, true);
    }
    amountPointsToTransfer = checkPointsValue;
}

void TransferZarlePoints::CloseInternationalPointsTransferNotOk() {
    Show(settingsButton, true);
    Show(internationalPointsTransferNotOkModal, false);
}

void TransferZarlePoints::Close() {
    Show(zarlePointsOkModal, false);
    Show(ZarlePointsTransferMainPt, false);
    Show(zarlePointsMainModal, false);
    Show(settingsButton, true);
}

} // namespace Tovaro
