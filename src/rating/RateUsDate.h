// The stored time of the last not-now of RateUsModal, written in a form every locale reads back (ISO 8601,
// local time), and read in that form or in the device locale's general form of earlier versions.
#pragma once

#include "engine/time/DateTime.h"

#include <optional>

namespace Tovaro::Rating::RateUsDate {

void Write(Engine::DateTime local);
// Nothing when absent; an unreadable text also reads as absent, with a warning naming it.
std::optional<Engine::DateTime> Read();

} // namespace Tovaro::Rating::RateUsDate
