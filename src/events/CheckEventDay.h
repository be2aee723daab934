// Asks the server which seasonal event runs today and switches the event-themed sprites to it; a failed or
// unusable answer leaves the current event as it was.
#pragma once

#include "engine/record/Record.h"
#include "engine/scene/Component.h"
#include "src/localization/TypeEvent.h"
#include "src/net/URLId.h"

#include "common/EndpointIds.h"

#include <string>
#include <tuple>

namespace Tovaro::Events {

class CheckEventDay : public Engine::Component {
public:
    struct Status {
        Localization::TypeEvent sazonal_name = Localization::TypeEvent::Classic;

        static constexpr auto Fields() {
            return std::make_tuple(Engine::MakeEnumByNameField("sazonal_name", &Status::sazonal_name));
        }
    };

    struct EventDay {
        bool success = false;
        std::string status;
        Status date;

        static constexpr auto Fields() {
            return std::make_tuple(Engine::MakeField("success", &EventDay::success),
                                   Engine::MakeField("status", &EventDay::status),
                                   Engine::MakeField("date", &EventDay::date));
        }
    };

    LocalizeURL::URLId urlId{Common::EndpointIds::kEventDay.id};
    bool test = false;
    Localization::TypeEvent typeEvent = Localization::TypeEvent::Classic;

    void Awake() override;

    // Sets the current event from a reply; false, logged, when the reply leaves it as it was.
    static bool Apply(const std::optional<EventDay>& reply);

private:
    Engine::Routine Check();
};

} // namespace Tovaro::Events
