// Asks the server whether a new Pix request is allowed: an allowed one opens the next step of the Pix flow,
// a blocked one shows the alert with the date of the request that blocks it and the support address.
#pragma once

#include "engine/event/Event.h"
#include "engine/record/Record.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/net/URLId.h"

#include <optional>
#include <string>
#include <tuple>

namespace Tovaro::UI {
class ModalAlert;
}

namespace Tovaro::Pix {

class CheckPixToBlock : public Engine::Component {
public:
    struct RequestPixData {
        bool success = false;
        bool request_available = false;
        std::string date;
        std::string status;

        static constexpr auto Fields() {
            return std::make_tuple(Engine::MakeField("success", &RequestPixData::success),
                                   Engine::MakeField("request_available", &RequestPixData::request_available),
                                   Engine::MakeField("date", &RequestPixData::date),
                                   Engine::MakeField("status", &RequestPixData::status));
        }
    };

    LocalizeURL::URLId urlPixCheck{"PixCheck"};
    Engine::Event<> unlockPix;
    std::string date;
    Engine::Ref<UI::ModalAlert> modalAlert;

    void CheckPix();
    void OnReply(const std::optional<RequestPixData>& reply);

    // Text 205 for a request pending, approved or under review, 206 for any other status; {0} the date
    // written dd/MM/yyyy, or as it came when it is no date (the alert still opens), {1} the contact e-mail.
    static std::string BlockedText(const RequestPixData& reply, const std::string& contactEmail);
};

} // namespace Tovaro::Pix
