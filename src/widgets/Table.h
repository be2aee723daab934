// A generic table view: rows copied from a template under a content object, with fixed rows kept at the end.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/ui/ObjectTemplates.h"

#include <cstddef>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Tovaro {

class Row;

// No scene composes this yet; the points statement scene will.
class Table : public Engine::Component {
public:
    // Parent of the rows.
    Engine::Ref<Engine::SceneObject> content;
    // The hidden row shown in the composed screen; hidden when the table is created.
    Engine::Ref<Row> templateRow;
    // Builds one copy of templateRow under the given parent: the engine copies objects through templates.
    UI::ObjectTemplate rowTemplate;
    // Rows that stay after every added row (a "load more" line, a footer), in this order.
    std::vector<Engine::Ref<Row>> lastRows;
    std::vector<Engine::Ref<Row>> myRows;

    void Awake() override;

    // nullptr (logged) when the template builds nothing or builds no Row.
    Row* AddRow();
    // nullptr when index is outside the rows.
    Row* GetRow(int index) const;
    void RemoveRow(int index);
    void RemoveRow(Row* row);
    void RemoveAll();
    size_t RowCount() const { return myRows.size(); }
};

} // namespace Tovaro
