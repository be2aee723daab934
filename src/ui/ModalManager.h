// A modal window holding a chain of pages with next, previous, close and one custom button; pages come from
// lists set where the scene is composed, per country, or from the server.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/localization/SystemLanguage.h"
#include "src/net/INetworkRequestServer.h"
#include "src/ui/ModalNetworkData.h"
#include "src/ui/ModalPainel.h"
#include "src/ui/ObjectTemplates.h"
#include "src/wallet/Countries.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Button;
class SceneObject;
class Text;
} // namespace Engine

namespace Tovaro::UI {

enum class TypeModal { OnAwake = 0, OnScript = 1 };
enum class TypePainelList { Local = 0, Country = 1, NetworkDynamic = 2 };

class ModalManager : public Engine::Component, public Networking::INetworkRequestServer {
public:
    struct PainelsType {
        std::vector<Engine::Ref<ModalPainel>> modalPainels;
        TypePainelList typePainelList = TypePainelList::Local;
        CountrySystem::Countries country = CountrySystem::Countries::NONE;
        std::string urlRequest;
        Localization::SystemLanguage systemLanguage = Localization::SystemLanguage::Portuguese;
    };

    // Server lists beyond this many pages are refused: a bad `ordering` must not make thousands of pages.
    static constexpr int maxServerPages = 50;

    TypeModal typeModal = TypeModal::OnAwake;
    std::vector<PainelsType> painelsTypes;

    ObjectTemplate painelTemplate;
    Engine::Ref<Engine::SceneObject> painelParent;
    Engine::Ref<Engine::Text> headerText;

    Engine::Ref<Engine::Button> nextButton;
    Engine::Ref<Engine::Button> previousButton;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> customButton;
    Engine::Ref<Engine::Text> customButtonText;

    bool saveModalValues = false;
    std::string keyPrefsModalValues;
    bool appearOnce = false;
    std::string keyPrefsAppearOnce;
    Engine::Event<> eventAfterAppearOnce;

    std::vector<Engine::Ref<ModalPainel>> painels;
    int currentPainelIndex = 0;
    Engine::Ref<ModalPainel> currentModalPainel;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void SetPainel(int index);
    void SetPainel(ModalPainel* painel);
    void NextPainel();
    void PreviousPainel();
    void ShowModal();
    void CompleteAppearOnce();
    void CloseModal();
    ModalPainel* AddPainel();

    Engine::Routine OnServerCall() override;

    // Applies one server reply to a list (steps a to c of each element); the pictures to fetch are
    // returned as (page, URL) in order. Elements with an `ordering` below 1 or above maxServerPages are
    // skipped with a warning.
    std::vector<std::pair<Engine::Ref<ModalPainel>, std::string>>
    ApplyServerPages(PainelsType& list, const ModalNetworkData& reply);

    // The text a server description stands for: the localized text of a whole number, else the text itself.
    static std::string DescriptionText(const std::string& description);

private:
    void BuildChain();
    void RunCustomEvent();

    std::vector<std::pair<Engine::Ref<Engine::Button>, Engine::EventToken>> wired;
};

} // namespace Tovaro::UI
