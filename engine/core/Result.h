// The engine's names for the shared result type of common/Result.h, so Engine::Result reads as before.
#pragma once

#include "common/Result.h"

namespace Engine {

using Error = Common::Error;
template <class T> using Result = Common::Result<T>;

} // namespace Engine
