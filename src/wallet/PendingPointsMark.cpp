#include "src/wallet/PendingPointsMark.h"

#include "engine/text/Format.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "src/localization/LanguageManager.h"
#include "src/wallet/PointsOutbox.h"
#include "src/wallet/PointsOutboxSender.h"

namespace Tovaro::Networking {

namespace {

std::string Filled(int id, int points) {
    auto text = Engine::Format(Localization::LanguageManager::GetStringId(id), {points});
    return text ? *text : std::to_string(points);
}

} // namespace

void PendingPointsMark::Awake() {
    changedToken = PointsOutboxSender::changed.Add([this] { Refresh(); });
    refusedToken = PointsOutboxSender::refused.Add([this](const std::string&, int points) {
        refusedText = Filled(idRefused, points);
        refusedUntil = Engine::Clock::Current().realtimeSinceStartup() + refusedSeconds;
        Refresh();
    });
    Refresh();
}

void PendingPointsMark::Update() {
    if (!refusedText.empty() && Engine::Clock::Current().realtimeSinceStartup() >= refusedUntil) {
        refusedText.clear();
        Refresh();
    }
}

void PendingPointsMark::OnDestroy() {
    PointsOutboxSender::changed.Remove(changedToken);
    PointsOutboxSender::refused.Remove(refusedToken);
}

void PendingPointsMark::Refresh() {
    auto* text = label.Get();
    if (!text)
        return;
    const int pending = PointsOutbox::PendingPoints();
    if (!refusedText.empty())
        text->text = refusedText;
    else
        text->text = pending > 0 ? Filled(idPending, pending) : "";
}

} // namespace Tovaro::Networking
