// The settings panel: a card laid out by the panel rule from the rows of SettingsEntries, read each time the
// panel opens, with the game's version under them and a close cross.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace Tovaro::Settings {

class SettingsPanel : public Engine::Component {
public:
    // The version line's text, "v1.0.0.1/01".
    std::function<std::string()> version;

    // Builds the card again from the current entries and shows it (the component's object is the holder).
    void Open();
    void Close();
    // Every row's label asked again, as after a click.
    void Refresh();

private:
    struct Row {
        Engine::Ref<Engine::Text> label;
        std::function<std::string()> text;
    };
    std::vector<Row> rows;
};

} // namespace Tovaro::Settings
