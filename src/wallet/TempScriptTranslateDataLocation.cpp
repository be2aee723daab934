#include "src/wallet/TempScriptTranslateDataLocation.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/core/PrefsExtensions.h"
#include "src/wallet/ZarleData.h"

namespace Tovaro {

void TempScriptTranslateDataLocation::Awake() {
    Migrate();
}

void TempScriptTranslateDataLocation::Migrate() {
    using Engine::PlayerPrefs;
    if (!PlayerPrefs::HasKey("ZarlePoints") || PrefsExtensions::GetIntEncrypty("CheckPoints", 0) != 0)
        return;
    Data::ZarleData::SetZarlePoints(PlayerPrefs::GetInt("ZarlePoints", 0));
    PlayerPrefs::DeleteKey("ZarlePoints");
    PrefsExtensions::SetIntEncrypty("CheckPoints", 1);
    Engine::Log::Info("Deletou os Zarle Points com Sucesso!");
}

} // namespace Tovaro
