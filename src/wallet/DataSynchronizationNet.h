// The synchronisation state of one server-mirrored value, kept in the preference store so it survives
// restarts.
#pragma once

#include "src/wallet/DataStatus.h"

#include <string>

namespace Tovaro::Data {

class DataSynchronizationNet {
public:
    explicit DataSynchronizationNet(std::string key) : key(std::move(key)) {}

    std::string key;

    DataStatus currentDataStatus() const;
    void SetCurrentDataStatus(DataStatus status) const;
};

} // namespace Tovaro::Data
