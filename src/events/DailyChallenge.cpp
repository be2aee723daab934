/*
 * Fetches the day's challenge, shows it in a panel and sends the player's answer to the server.
 * resultChallengeData ties the steps together: GetChallenge fills it when a challenge is shown,
 * the two buttons do nothing while it is empty, and Answer empties it. The sending runs apart from
 * this component and books the points entry only after the server has taken the answer.
 */
#include "src/events/DailyChallenge.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "src/events/EventTexts.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/ui/Loading.h"
#include "src/wallet/ZarleApi.h"
#include "src/wallet/ZarleData.h"

#include <algorithm>
#include <cctype>

namespace Tovaro::Events {

using Networking::NetworkRequestCoroutines;

void DailyChallenge::Start() {
    StartRoutine(GetChallenge());
}

Engine::Routine DailyChallenge::GetChallenge() {
    auto url = getChallengeUrl.GetURLFormat(Data::ZarleData::ProvisionalDeviceID());
    if (!url)
        co_return;
    std::optional<ResultChallengeData> reply;
    co_await NetworkRequestCoroutines::ClassRequestURL<ResultChallengeData>(
        *url, [&reply](std::optional<ResultChallengeData> r) { reply = std::move(r); });
    // A player whose last level is 0 or 1 sees no challenge, even when the server sends one.
    if (!reply || !reply->success || Data::ZarleData::LastLevelPlayed() <= 1)
        co_return;
    // Kept before the panel opens, since both buttons need it.
    resultChallengeData = reply;
    if (auto* modal = challengeModal.Get())
        modal->SetActive(true);
    if (auto* t = title.Get())
        t->text = reply->title;
    if (auto* d = description.Get())
        d->text = reply->description;
    if (auto* p = points.Get())
        p->text = Localization::Text(Localization::EventTexts::ChallengePoints, {reply->points});
}

bool DailyChallenge::IsWebLink(const std::string& url) {
    // Without a colon the whole text lands in scheme, so the colon is tested for separately below.
    std::string scheme = url.substr(0, url.find(':'));
    // The scheme is lowered first, so "HTTPS" passes as well. The cast to unsigned char matters
    // because tolower is undefined for negative values.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // The scheme alone is not enough: "http:page" is refused because "://" does not follow it.
    return url.find(':') != std::string::npos && (scheme == "http" || scheme == "https") &&
           url.compare(scheme.size(), 3, "://") == 0;
}

void DailyChallenge::IWantNow() {
    if (!resultChallengeData)
        return;
    // This refers into resultChallengeData, which Answer empties, so the link has to be used
    // before Answer is called.
    const std::string& url = resultChallengeData->url;
    if (IsWebLink(url))
        Engine::Device::Current().OpenURL(url);
    else
        Engine::Log::Warning("The challenge link is not a web link and was not opened: " +
                             url.substr(0, 200));
    // A link that was refused still counts as accepting the challenge.
    Hide();
    Answer(true);
}

void DailyChallenge::IDontWant() {
    if (!resultChallengeData)
        return;
    Hide();
    Answer(false);
}

void DailyChallenge::Hide() {
    if (auto* modal = challengeModal.Get())
        modal->SetActive(false);
}

void DailyChallenge::Answer(bool accepted) {
    // Copied because the original is cleared on the next step while its points and reference_id
    // are still needed.
    const ResultChallengeData challenge = *resultChallengeData;
    // One answer per panel shown: a second press while the first is on its way sends nothing.
    resultChallengeData.reset();
    // Declining is sent and booked as well, with 0 points.
    const int granted = accepted ? challenge.points : 0;
    auto url =
        setAnswerUrl.GetURLFormat(Data::ZarleData::ProvisionalDeviceID(), challenge.reference_id, granted, 1);
    // On the static runner: a scene change must neither lose an answer the server took nor leave the
    // spinner up.
    NetworkRequestCoroutines::StartOnStaticRunner(SendAnswer(
        url ? *url : std::string(), gainTypePrefix + std::to_string(challenge.reference_id), granted));
}

// Static and with its arguments by value, because the routine can outlive both the call to Answer
// and the component. An empty url sends nothing and so books nothing.
Engine::Routine DailyChallenge::SendAnswer(std::string url, std::string gainType, int granted) {
    UI::Loading::ShowLoading();
    bool answered = false;
    if (!url.empty())
        co_await NetworkRequestCoroutines::ClassRequestURL(url, [&answered](bool ok) { answered = ok; });
    if (answered)
        Networking::ZarleApi::SetPointsGainType(gainType, granted);
    // Reached whether or not the answer was taken, so each ShowLoading gets its close.
    UI::Loading::CloseLoading();
}

} // namespace Tovaro::Events
