// One-time move of a balance stored in the clear ("ZarlePoints") into the obfuscated entry.
#pragma once

#include "engine/scene/Component.h"

namespace Tovaro {

// No scene composes this yet; the launch scene will.
class TempScriptTranslateDataLocation : public Engine::Component {
public:
    void Awake() override;

    // The migration itself; runs only while the plain entry exists and the marker "CheckPoints" reads 0.
    static void Migrate();
};

} // namespace Tovaro
