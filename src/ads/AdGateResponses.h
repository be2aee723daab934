// The outcome of any request of the AdGate module, and the reply of its conversion query.
#pragma once

#include "engine/record/Record.h"

#include <string>
#include <tuple>
#include <vector>

namespace Tovaro::Ads {

// The defaults read as a failure: a response that nobody fills in has code 0 and success false.
struct AdGateDefaultResponse {
    int statusCode = 0;
    std::string text;
    std::string status;
    bool success = false;
    std::string message;
    std::string Error;
};

struct AdGateConversion {
    int offer_id = 0;
    std::string title;
    int points = 0;
    int payout = 0;
    std::string s2, s3, s4, s5;
    std::string tx_id;

    // Pairs each record name with the member that holds it; a new member needs its own line here
    // to be part of the record.
    static constexpr auto Fields() {
        return std::make_tuple(
            Engine::MakeField("offer_id", &AdGateConversion::offer_id),
            Engine::MakeField("title", &AdGateConversion::title),
            Engine::MakeField("points", &AdGateConversion::points),
            Engine::MakeField("payout", &AdGateConversion::payout),
            Engine::MakeField("s2", &AdGateConversion::s2), Engine::MakeField("s3", &AdGateConversion::s3),
            Engine::MakeField("s4", &AdGateConversion::s4), Engine::MakeField("s5", &AdGateConversion::s5),
            Engine::MakeField("tx_id", &AdGateConversion::tx_id));
    }
};

// The payload of the reply; its conversions are records of their own, described by
// AdGateConversion::Fields.
struct AdGateConversionData {
    std::string tool_id;
    std::string user_id;
    std::vector<AdGateConversion> conversions;

    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("tool_id", &AdGateConversionData::tool_id),
                               Engine::MakeField("user_id", &AdGateConversionData::user_id),
                               Engine::MakeField("conversions", &AdGateConversionData::conversions));
    }
};

// The default response's members and the data; kept flat so that one declaration reads them.
struct AdGateConversionResponse {
    // These six repeat AdGateDefaultResponse by hand, so a change to one struct has to be made in
    // the other.
    int statusCode = 0;
    std::string text;
    std::string status;
    bool success = false;
    std::string message;
    std::string Error;
    AdGateConversionData data;

    // Only four members belong to the record. statusCode, text and Error are left out, so a reply
    // that carries such names does not fill them; they keep their defaults until other code sets
    // them.
    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("data", &AdGateConversionResponse::data),
                               Engine::MakeField("status", &AdGateConversionResponse::status),
                               Engine::MakeField("success", &AdGateConversionResponse::success),
                               Engine::MakeField("message", &AdGateConversionResponse::message));
    }
};

} // namespace Tovaro::Ads
