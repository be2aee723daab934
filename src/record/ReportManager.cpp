#include "src/record/ReportManager.h"

#include "engine/log/Log.h"
#include "kit/core/Game.h"
#include "src/core/EventRegister.h"
#include "src/net/BaseNetworkReception.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/play/LevelManager.h"
#include "src/wallet/ZarleData.h"

namespace {

const char* BoostName(Kit::BoostType type) {
    switch (type) {
    case Kit::BoostType::ExtraMoves:
        return "ExtraMoves";
    case Kit::BoostType::Packages:
        return "Packages";
    case Kit::BoostType::Stripes:
        return "Stripes";
    case Kit::BoostType::ExtraTime:
        return "ExtraTime";
    case Kit::BoostType::Bomb:
        return "Bomb";
    case Kit::BoostType::MulticolorCandy:
        return "MulticolorCandy";
    case Kit::BoostType::FreeMove:
        return "FreeMove";
    case Kit::BoostType::ExplodeArea:
        return "ExplodeArea";
    case Kit::BoostType::Marmalade:
        return "Marmalade";
    case Kit::BoostType::None:
        return "None";
    }
    return "None";
}

int* CountOf(Report& report, Kit::BoostType type) {
    switch (type) {
    case Kit::BoostType::ExtraMoves:
        return &report.extra_moves;
    case Kit::BoostType::ExtraTime:
        return &report.extra_time;
    case Kit::BoostType::Bomb:
        return &report.bomb;
    case Kit::BoostType::ExplodeArea:
        return &report.explode_area;
    case Kit::BoostType::FreeMove:
        return &report.free_movie;
    default:
        return nullptr;
    }
}

} // namespace

void ReportManager::Awake() {
    instance = this;
}

void ReportManager::StartListenings() {
    Tools::EventRegister::MMEventStartListening<Tools::GameEvent>(this);
}

void ReportManager::StopListenings() {
    Tools::EventRegister::MMEventStopListening<Tools::GameEvent>(this);
}

void ReportManager::OnMMEvent(Tools::GameEvent event) {
    switch (event.gameEventType) {
    case Tools::GameEventType::Start:
        StartReport();
        break;
    case Tools::GameEventType::Win:
    case Tools::GameEventType::Lose:
        SendReport();
        break;
    default:
        break;
    }
}

void ReportManager::StartReport() {
    Report report;
    report.onesignal_id = Tovaro::Data::ZarleData::ProvisionalDeviceID();
    report.current_level = Tovaro::LevelManager::THIS ? Tovaro::LevelManager::THIS->currentLevel : 0;
    currentReport = report;
    if (showLog)
        Engine::Log::Info(currentReport->ToLogString());
}

void ReportManager::ShowRewardSucess(Kit::BoostType boostType) {
    int* count = currentReport ? CountOf(*currentReport, boostType) : nullptr;
    if (showLog)
        Engine::Log::Info(std::string(BoostName(boostType)) + " " + std::to_string(count ? *count : 0));
    if (count)
        ++*count;
}

void ReportManager::SendReport() {
    if (!currentReport)
        return;
    const Report& r = *currentReport;
    auto url = urlVideoReport.GetURLFormat(r.onesignal_id, r.current_level, r.extra_moves, r.extra_time,
                                           r.bomb, r.explode_area, r.free_movie);
    if (!url)
        return; // a configuration error, logged by the table
    // Ours beyond the game's seven: the attempt's board seed and final score, so that a win can be audited.
    std::string address = *url;
    if (Tovaro::LevelManager* lm = Tovaro::LevelManager::THIS; lm && lm->game)
        address += "&seed=" + std::to_string(lm->game->Seed()) +
                   "&score=" + std::to_string(Tovaro::LevelManager::Score);
    StartRoutine(SendReportCo(std::move(address), r));
}

Engine::Routine ReportManager::SendReportCo(std::string url, Report report) {
    std::optional<Tovaro::Networking::BaseNetworkReception> reply;
    co_await Tovaro::Networking::NetworkRequestCoroutines::ClassRequestURL<
        Tovaro::Networking::BaseNetworkReception>(
        std::move(url), [&](std::optional<Tovaro::Networking::BaseNetworkReception> r) { reply = r; });
    if (reply && reply->sucess) {
        if (showLog)
            Engine::Log::Info("Send report sucess");
    } else {
        Engine::Log::Error("Send report failed");
    }
    if (showLog)
        Engine::Log::Info("Result: " + report.ToLogString());
}
