// The points statement panel: asks the server for the device's movements each time it opens and lists them
// (date, description, signed amount in colour) with the current balance under the list.
#pragma once

#include "engine/record/Record.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/net/URLId.h"

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Tovaro {
class Row;
class Table;
} // namespace Tovaro

namespace Tovaro::ExtractPoints {

class ExtractPointsManager : public Engine::Component {
public:
    struct DataExtract {
        std::string date;        // shown as received
        std::string description; // a text id in decimal, or a literal text
        int points = 0;          // signed

        static constexpr auto Fields() {
            return std::make_tuple(Engine::MakeField("date", &DataExtract::date),
                                   Engine::MakeField("description", &DataExtract::description),
                                   Engine::MakeField("points", &DataExtract::points));
        }
    };
    struct ExtractPoints {
        bool success = false;
        std::vector<DataExtract> data;

        static constexpr auto Fields() {
            return std::make_tuple(Engine::MakeField("success", &ExtractPoints::success),
                                   Engine::MakeField("data", &ExtractPoints::data));
        }
    };

    static constexpr const char* kShowButtonAnimation = "ShowButtonAnimation";

    Engine::Ref<Table> tablePoints;
    Engine::Ref<Row> resultRow;
    Engine::Ref<Engine::SceneObject> buttonAnimation;
    Engine::Ref<Engine::SceneObject> errorModal;
    LocalizeURL::URLId urlId{"PointsStatement"};

    void OnEnable() override;

    // The three texts of an entry's row: the date as received, the description (the localized text of a
    // decimal id, else the text itself) and the amount with its sign in red or green markup.
    static std::array<std::string, 3> RowTexts(const DataExtract& entry);
    // Fills the table from a reply, or shows the error modal in place of the statement.
    void ShowReply(const std::optional<ExtractPoints>& reply);
};

} // namespace Tovaro::ExtractPoints
