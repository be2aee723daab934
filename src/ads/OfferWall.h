// The campaign list reply of the maker's server: the campaigns it publishes for this player, in display
// order.
#pragma once

#include "engine/record/Record.h"

#include <string>
#include <tuple>
#include <vector>

namespace Tovaro::Ads {

// One offer of the list. postback decides what a press does in OfferWallManager: true only opens
// the link, false also reports the campaign and asks for its points.
struct Campaign {
    int id = 0;
    std::string title;
    std::string description;
    std::string path_img;
    std::string link;
    int points = 0;
    bool postback = false;

    // Ties each record key to its member; a member added above needs its entry here too.
    static constexpr auto Fields() {
        return std::make_tuple(
            Engine::MakeField("id", &Campaign::id), Engine::MakeField("title", &Campaign::title),
            Engine::MakeField("description", &Campaign::description),
            Engine::MakeField("path_img", &Campaign::path_img), Engine::MakeField("link", &Campaign::link),
            Engine::MakeField("points", &Campaign::points),
            Engine::MakeField("postback", &Campaign::postback));
    }
};

// success chooses between the offers and the no-offers object; campaigns become rows only when it
// is true.
struct OfferWall {
    bool success = false;
    std::vector<Campaign> campaigns;

    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("success", &OfferWall::success),
                               Engine::MakeField("campaigns", &OfferWall::campaigns));
    }
};

} // namespace Tovaro::Ads
