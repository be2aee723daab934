#include "src/wallet/UserStatus.h"

namespace Tovaro::Data {

const DataSynchronizationNet UserStatus::synchronizationZarlePoints{"ZarlePoints"};
const DataSynchronizationNet UserStatus::synchronizationCurrentLevel{"CurrentLevel"};

} // namespace Tovaro::Data
