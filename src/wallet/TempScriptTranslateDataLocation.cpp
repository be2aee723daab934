#include "src/wallet/TempScriptTranslateDataLocation.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/core/PrefsExtensions.h"
#include "src/wallet/WalletPrefKeys.h"
#include "src/wallet/ZarleData.h"

namespace Tovaro {

void TempScriptTranslateDataLocation::Awake() {
    Migrate();
}

void TempScriptTranslateDataLocation::Migrate() {
    using Engine::PlayerPrefs;
    if (!PlayerPrefs::HasKey(WalletPrefKeys::ZarlePoints) ||
        PrefsExtensions::GetIntEncrypty(WalletPrefKeys::CheckPoints, 0) != 0)
        return;
    Data::ZarleData::SetZarlePoints(PlayerPrefs::GetInt(WalletPrefKeys::ZarlePoints, 0));
    PlayerPrefs::DeleteKey(WalletPrefKeys::ZarlePoints);
    PrefsExtensions::SetIntEncrypty(WalletPrefKeys::CheckPoints, 1);
    Engine::Log::Info("Deletou os Zarle Points com Sucesso!");
}

} // namespace Tovaro
