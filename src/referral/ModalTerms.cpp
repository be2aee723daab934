#include "src/referral/ModalTerms.h"

#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "src/referral/InviteManager.h"

namespace Tovaro::Referral {

void ModalTerms::OnEnable() {
    if (Engine::Text* text = termsText.Get())
        text->text = Engine::FormatText(textTerms, {InviteManager::GetStartDate()});
}

} // namespace Tovaro::Referral
