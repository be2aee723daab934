#include "src/wallet/UserStatus.h"
#include "src/wallet/WalletPrefKeys.h"

namespace Tovaro::Data {

const DataSynchronizationNet UserStatus::synchronizationZarlePoints{WalletPrefKeys::ZarlePoints};
const DataSynchronizationNet UserStatus::synchronizationCurrentLevel{WalletPrefKeys::CurrentLevel};

} // namespace Tovaro::Data
