// The synchronisation states of the balance and of the level progress.
#pragma once

#include "src/wallet/DataSynchronizationNet.h"

namespace Tovaro::Data {

class UserStatus {
public:
    // Stored as the enumeration entry "ZarlePoints_Enum", apart from the obfuscated balance.
    static const DataSynchronizationNet synchronizationZarlePoints;
    static const DataSynchronizationNet synchronizationCurrentLevel;
};

} // namespace Tovaro::Data
