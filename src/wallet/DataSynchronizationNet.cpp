#include "src/wallet/DataSynchronizationNet.h"

#include "src/core/PrefsExtensions.h"

namespace Tovaro::Data {

DataStatus DataSynchronizationNet::currentDataStatus() const {
    return PrefsExtensions::GetEnum<DataStatus>(key, DataStatus::NoInicialized);
}

void DataSynchronizationNet::SetCurrentDataStatus(DataStatus status) const {
    PrefsExtensions::SetEnum(key, status);
}

} // namespace Tovaro::Data
