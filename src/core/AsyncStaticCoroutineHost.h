// The component of the hidden persistent object "AsyncStaticCoroutine" that owns the static runner's
// routines.
#pragma once

#include "engine/scene/Component.h"

class AsyncStaticCoroutineHost : public Engine::Component {};
