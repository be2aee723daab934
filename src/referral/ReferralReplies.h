// The replies of the invite endpoints and of the programme's status, matched to their fields by name.
#pragma once

#include "engine/record/Record.h"

#include <array>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Tovaro::Referral {

struct ResultGenerateInviteCode {
    bool success = false;
    std::string code;
    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("success", &ResultGenerateInviteCode::success),
                               Engine::MakeField("code", &ResultGenerateInviteCode::code));
    }
};

// `data` is the server's token for the inviter, sent back unchanged with the inviter's reward.
struct ResultSetIndicatedByCode {
    bool success = false;
    std::string data;
    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("success", &ResultSetIndicatedByCode::success),
                               Engine::MakeField("data", &ResultSetIndicatedByCode::data));
    }
};

enum class StatusInvited { no_invite_code = 0, no_pix_data = 1, all_data_sent = 2, old_indication = 3 };

struct StatusInserCodeData {
    std::string created_at;
    double transferred_money = 0;
    std::string status;
    static constexpr auto Fields() {
        return std::make_tuple(
            Engine::MakeField("created_at", &StatusInserCodeData::created_at),
            Engine::MakeField("transferred_money", &StatusInserCodeData::transferred_money),
            Engine::MakeField("status", &StatusInserCodeData::status));
    }
};

struct StatusInserCode {
    bool success = false;
    StatusInvited status = StatusInvited::no_invite_code;
    std::vector<StatusInserCodeData> data;
    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("success", &StatusInserCode::success),
                               Engine::MakeField("status", &StatusInserCode::status),
                               Engine::MakeField("data", &StatusInserCode::data));
    }
    // 1, 2 and 3 alike: the device already has a referral.
    bool HasReferral() const { return success && status != StatusInvited::no_invite_code; }
};

struct MemberGetMemberCheck {
    bool success = true;
    int enabled = 0;
    std::string mgm_started_at;
    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("success", &MemberGetMemberCheck::success),
                               Engine::MakeField("enabled", &MemberGetMemberCheck::enabled),
                               Engine::MakeField("mgm_started_at", &MemberGetMemberCheck::mgm_started_at));
    }
};

// The referral panel's reply: the inviter's counters, its money in reais and its Pix payments.
struct MemberGetMemberStatus {
    bool success = false;
    bool available_withdrawal = false;
    int indications = 0;
    int exchanged_indications = 0;
    double withdrawal_value = 0;
    std::vector<StatusInserCodeData>
        indications_pix; // created_at, transferred_money, status ("done" when paid)
    static constexpr auto Fields() {
        return std::make_tuple(
            Engine::MakeField("success", &MemberGetMemberStatus::success),
            Engine::MakeField("available_withdrawal", &MemberGetMemberStatus::available_withdrawal),
            Engine::MakeField("indications", &MemberGetMemberStatus::indications),
            Engine::MakeField("exchanged_indications", &MemberGetMemberStatus::exchanged_indications),
            Engine::MakeField("withdrawal_value", &MemberGetMemberStatus::withdrawal_value),
            Engine::MakeField("indications_pix", &MemberGetMemberStatus::indications_pix));
    }
};

} // namespace Tovaro::Referral

namespace Engine {

template <> struct EnumNames<Tovaro::Referral::StatusInvited> {
    using E = Tovaro::Referral::StatusInvited;
    static constexpr std::array values{
        std::pair{E::no_invite_code, "no_invite_code"}, std::pair{E::no_pix_data, "no_pix_data"},
        std::pair{E::all_data_sent, "all_data_sent"}, std::pair{E::old_indication, "old_indication"}};
};

} // namespace Engine
