/*
 * Runs two invite dialogs, one that shares the player's own code and one that enters a friend's,
 * in one modal with two containers. Awake stamps the first launch, and Update closes the entry
 * window 24 hours later by writing a key that Awake reads to hide the button. Entering a code goes
 * from ShowModalInvited through CheckFlow to ConfirmCodeClick and SendCode; either server step
 * leaves the screen unchanged when it has no address.
 */
#include "src/referral/InviteFriends.h"

#include "common/CountryCodes.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/TimeSpan.h"
#include "engine/time/WallClock.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/referral/FriendCodeRequest.h"
#include "src/referral/InviteShare.h"
#include "src/referral/ReferralPrefKeys.h"
#include "src/referral/ReferralReplies.h"
#include "src/referral/ReferralTexts.h"
#include "src/ui/Loading.h"
#include "src/wallet/ZarleApi.h"
#include "src/wallet/ZarleData.h"

namespace Tovaro::Referral {

namespace K = ReferralPrefKeys;
namespace T = Localization::ReferralTexts;
using Networking::NetworkRequestCoroutines;

namespace {

constexpr int kInvitedPoints = 40;

void Show(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (Engine::SceneObject* o = object.Get())
        o->SetActive(shown);
}

void Write(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get())
        t->text = value;
}

std::string CountryName() {
    return std::string(
        Engine::EnumToName(Data::ZarleData::CountryCode()).value_or(Common::CountryCodes::kNone));
}

} // namespace

// The bound is strict: after a first launch on Monday at 10:00 the window is open on Tuesday at
// 09:59 and closed at exactly 10:00.
bool InviteFriends::WindowOpenAt(Engine::DateTime first, Engine::DateTime now) {
    return now - first < Engine::TimeSpan::FromHours(24);
}

void InviteFriends::Awake() {
    // Written once, so that later launches do not move the start of the window.
    if (!Engine::PlayerPrefs::HasKey(K::IndicationVerification)) {
        Engine::PlayerPrefs::SetInt(K::IndicationVerification, 1);
        Engine::PlayerPrefs::SetString(K::DateFirstSession, Engine::WallClock::Now().ToString());
        Engine::PlayerPrefs::Save();
    }
    // Either a code already accepted or a window already closed hides the button.
    if (Engine::PlayerPrefs::HasKey(K::PointsIndicationRecupered) ||
        Engine::PlayerPrefs::HasKey(K::InviteButtonDisabled))
        Show(buttonInvited, false);
}

void InviteFriends::CloseWindow() {
    Engine::PlayerPrefs::SetInt(K::InviteButtonDisabled, 1);
    Engine::PlayerPrefs::Save();
}

// Once the closed key exists, later frames stop here, so CloseWindow does not save the prefs on
// each of them.
void InviteFriends::Update() {
    if (Engine::PlayerPrefs::HasKey(K::InviteButtonDisabled) ||
        !Engine::PlayerPrefs::HasKey(K::DateFirstSession))
        return;
    // The flag is set before parsing, so a text that does not read is tried and logged once and
    // not on each frame.
    if (!firstSessionRead) {
        firstSessionRead = true;
        const std::string stored = Engine::PlayerPrefs::GetString(K::DateFirstSession);
        Engine::DateTime parsed;
        if (Engine::DateTime::TryParse(stored, parsed))
            firstSession = parsed;
        else
            Engine::Log::Warning(
                "DateFirstSession \"" + stored +
                "\" does not read as a date (another locale?); the invite code entry closes");
    }
    // A first launch that cannot be read cannot prove the window is still open.
    if (!firstSession || !WindowOpenAt(*firstSession, Engine::WallClock::Now()))
        CloseWindow();
}

void InviteFriends::ShowModalSendInvite() {
    Show(containerInvited, false);
    // textCode is more than a display: Message takes the shared code from it.
    Write(textCode, Data::ZarleData::InviteCodeUser());
    Write(textModalTitle, Localization::Text(T::InviteTitle));
    Show(containerSendInviteCode, true);
    Write(textCopyButton, Localization::Text(T::CopyCode));
    Show(modal, true);
}

void InviteFriends::ShowModalInvited() {
    StartRoutine(CheckFlow());
}

Engine::Routine InviteFriends::CheckFlow() {
    auto url = urlIdVerifyCodeFlow.GetURLFormat(Data::ZarleData::ProvisionalDeviceID());
    if (!url)
        co_return;
    UI::Loading::ShowLoading();
    std::optional<StatusInserCode> reply;
    Engine::Routine request = NetworkRequestCoroutines::ClassRequestURL<StatusInserCode>(
        *url, [&reply](std::optional<StatusInserCode> r) { reply = std::move(r); });
    co_await request;
    UI::Loading::CloseLoading();
    // A failed or unsuccessful reply opens neither the entry nor the feedback; the player may ask
    // again.
    if (!reply || !reply->success)
        co_return;
    if (reply->HasReferral()) {
        Show(modalFeedback, true);
        co_return;
    }
    Show(containerSendInviteCode, false);
    Write(textModalTitle, Localization::Text(T::InvitedTitle));
    Show(containerInvited, true);
    Show(modal, true);
    Write(placeholderCode, "000000000");
    Write(textCopyButton, Localization::Text(T::CopyCode));
}

// The input is emptied so that the placeholder, which carries the error, can be seen.
void InviteFriends::ShowInvalid() {
    if (Engine::InputField* input = inputCode.Get())
        input->SetText("");
    Write(placeholderCode, Localization::Text(T::InvalidCode));
}

void InviteFriends::ConfirmCodeClick() {
    Engine::InputField* input = inputCode.Get();
    const std::string code = input ? input->text() : std::string();
    // An empty text or the player's own code is refused before any request is made.
    if (code.empty() || code == Data::ZarleData::InviteCodeUser()) {
        ShowInvalid();
        return;
    }
    StartRoutine(SendCode(code));
}

Engine::Routine InviteFriends::SendCode(std::string friendCode) {
    FriendCodeAnswer answer;
    Engine::Routine request = SendFriendCode(urlId, friendCode, answer);
    co_await request;
    // No address means no answer about the code, so it is not shown as invalid.
    if (!answer.sent)
        co_return;
    if (!answer.Accepted()) {
        ShowInvalid();
        co_return;
    }
    // Accepted is true only when reply holds a value, so the dereference needs no further check.
    const ResultSetIndicatedByCode& reply = *answer.reply;
    Networking::ZarleApi::SetPointsGainType("i_was_indicated_" + friendCode + "_" + CountryName(),
                                            kInvitedPoints);
    // The server's token for the inviter, kept where the inviter's reward reads it.
    Data::ZarleData::SetDeviceIdPlayerInviteCode(reply.data);
    Show(containerSendInviteCode, false);
    Show(buttonInvited, false);
    // CloseModal empties the input field; friendCode is the routine's own copy and does not depend
    // on it.
    CloseModal();
    Show(modalFeedback, true);
}

// Falls back to the stored code when the text object is gone.
std::string InviteFriends::Message() const {
    const Engine::Text* code = textCode.Get();
    return InviteShare::Message(code ? code->text : Data::ZarleData::InviteCodeUser());
}

void InviteFriends::CopyMessage() {
    Write(textCopyButton, Localization::Text(T::Copied));
    InviteShare::CopyToClipboard(Message());
}

void InviteFriends::SendWhatsapp() {
    InviteShare::OpenWhatsApp(Message());
    Show(modal, false);
}

// Clears the input as well, so a code left from one opening is not there at the next.
void InviteFriends::CloseModal() {
    if (Engine::InputField* input = inputCode.Get())
        input->SetText("");
    Show(containerSendInviteCode, false);
    Show(containerInvited, false);
    Show(modal, false);
}

void InviteFriends::CloseModalFeedback() {
    Show(modalFeedback, false);
}

} // namespace Tovaro::Referral
