/*
 * Writes the stored texts again on every enable, skipping labels that resolve to nothing.
 */
#include "src/widgets/PutText.h"

#include "engine/ui/Text.h"

namespace Tovaro {

void PutText::OnEnable() {
    for (const auto& [label, value] : textsValues)
        if (auto* t = label.Get())
            t->text = value;
}

} // namespace Tovaro
