// Keeps the local points balance in step with the server's ledger: pushes the local values and runs the
// synchronisation sequence (pull, transfers, challenge credits) when the player presses Play.
#pragma once

#include "common/EndpointIds.h"
#include "engine/record/Record.h"
#include "engine/routine/Routine.h"
#include "src/core/PersistentSingletonComponent.h"
#include "src/net/URLId.h"

#include <functional>
#include <string>

namespace Tovaro::Networking {

// One for the whole run, from the start screen on: the synchronisation that Play starts goes on after the
// map has opened. A later copy removes its own scene object.
class UserDataNet : public Velmaro::Singleton::PersistentSingletonComponent<UserDataNet> {
public:
    // Reply of the push; the client reads none of it beyond "a reply arrived".
    struct UserStatusVerification {
        bool success = false;
        std::string status;
        int data = 0;

        static constexpr auto Fields() {
            return std::make_tuple(Engine::MakeField("success", &UserStatusVerification::success),
                                   Engine::MakeField("status", &UserStatusVerification::status),
                                   Engine::MakeField("data", &UserStatusVerification::data));
        }
    };

    static UserDataNet* instance;
    static const LocalizeURL::URLId& urlDataZarleApi();

    bool showLog = false;
    LocalizeURL::URLId urlStoreSession{Common::EndpointIds::kStoreSession.id};
    LocalizeURL::URLId urlVerifyUserPoints{Common::EndpointIds::kVerifyUserPoints.id};
    LocalizeURL::URLId urlVerifyZarlePoint{Common::EndpointIds::kVerifyZarlePoint.id};
    LocalizeURL::URLId UrlVerifyChallengesPoints{Common::EndpointIds::kVerifyChallengesPoints.id};
    LocalizeURL::URLId urlCreditedPoints{Common::EndpointIds::kCreditedPoints.id};
    LocalizeURL::URLId urlDebitedPoints{Common::EndpointIds::kDebitedPoints.id};

    // Whether the level map shows a level as still locked; set where the map is composed. Unset, no level
    // counts as locked.
    static std::function<bool(int level)> isLevelLocked;

    // Starts the push on the static runner.
    static Engine::RoutineHandle PushUserValuesToSync();
    // Starts the synchronisation on `instance`; without an instance nothing runs (logged).
    static Engine::RoutineHandle StartUserDataSync();

    // The routines themselves, for callers that run them nested.
    static Engine::Routine PushUserValuesRoutine();
    Engine::Routine UserDataSyncRoutine();

    void Awake() override;
    void OnDestroy() override;
};

} // namespace Tovaro::Networking
