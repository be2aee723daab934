// Counts, per level attempt, the boosts the player obtained by watching a rewarded video, and sends the
// counts to the server when the attempt ends in a win or a loss.
#pragma once

#include "common/EndpointIds.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "kit/core/ItemsTypes.h"
#include "src/core/MMEventListener.h"
#include "src/net/URLId.h"
#include "src/play/GameEvent.h"
#include "src/record/Report.h"

#include <optional>

class ReportManager : public Engine::Component, public Tools::MMEventListener<Tools::GameEvent> {
public:
    static inline Engine::Ref<ReportManager> instance;

    LocalizeURL::URLId urlVideoReport{Common::EndpointIds::kVideoReport.id};
    bool showLog = false;
    std::optional<Report> currentReport;

    void Awake() override;

    void StartListenings();
    void StopListenings();
    void OnMMEvent(Tools::GameEvent event) override;

    // The adverts' reward step calls this once a rewarded video has granted a boost.
    void ShowRewardSucess(Kit::BoostType boostType);

private:
    void StartReport();
    void SendReport();
    Engine::Routine SendReportCo(std::string url, Report report);
};
