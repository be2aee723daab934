// The binary object format [MS-NRBF] for declared records: the same field declaration that drives JSON
// writes and reads .NET-compatible object files. Lists are written as generic List`1 records, records that
// are .NET value types inline, other records by reference, enumerations by value.
#pragma once

#include "engine/record/NrbfDecoder.h"
#include "engine/record/NrbfEncoder.h"
#include "engine/record/NrbfTypes.h"
