/*
 * Fills a label once on start; without a label it does nothing.
 */
#include "src/core/VersionText.h"

#include "engine/ui/Text.h"
#include "src/core/Version.h"

namespace Tovaro {

void VersionText::Start() {
    if (text)
        text->text = Data::Version::gameVersion();
}

} // namespace Tovaro
