// The offerwall panel: lists the campaigns the maker's server publishes for this player, each row opening
// its link; a campaign without postback is reported opened and its "offerwall_" gain is asked of the ledger,
// which books the server's own points.
#pragma once

#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/ads/OfferWall.h"
#include "src/net/URLId.h"

#include <functional>
#include <optional>
#include <string>

namespace Engine {
class SceneObject;
}

namespace Tovaro {
class Row;
class Table;
} // namespace Tovaro

namespace Tovaro::Ads {

class OfferWallManager : public Engine::Component {
public:
    Engine::Ref<Table> table;
    Engine::Ref<Engine::SceneObject> offersShowObject;
    Engine::Ref<Engine::SceneObject> notOffersShowObject;
    LocalizeURL::URLId urlId{"OfferWall"};
    LocalizeURL::URLId urlIdOfferNoPostback{"OfferNoPostback"};
    int titleSize = 35;
    int descriptionSize = 20;
    Engine::Color tittleColor{0, 0, 0, 1};
    Engine::Color descriptionColor{0, 0, 0, 1};
    // The panel's close (its ModalManager's, where the scene is composed).
    std::function<void()> closePanel;

    std::optional<OfferWall> offerWall;
    bool isInicilized = false;

    void OnEnable() override;
    void OnDisable() override;

    void Inicialize();
    void OfferWallCallback(std::optional<OfferWall> reply);
    void DisponibleOffers(bool enable);
    void InicializeOffers(const OfferWall& wall);
    void SetOffer(Row* row, const Campaign& campaign);
    void SendCampingComplete(const Campaign& campaign, std::function<void(bool)> callback);

    // Row text 0 of a campaign: title and description in their colours and sizes.
    std::string RowTitle(const Campaign& campaign) const;
    // Row text 1: "+" and the points with at least two digits.
    static std::string RowPoints(int points);

private:
    void ClosePanelAfter(float seconds);
    Engine::RoutineHandle request;
};

} // namespace Tovaro::Ads
