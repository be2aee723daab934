/*
 * Keeps a list of row components in step with copies of a template placed under one parent object.
 * Adding builds a copy, records its row and then moves the fixed rows back behind it; removing
 * drops the entry and destroys the row's object. Indexes count added rows only, in the order they
 * were added, so the fixed rows have none.
 */
#include "src/widgets/Table.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "src/widgets/Row.h"

#include <algorithm>

namespace Tovaro {

void Table::Awake() {
    if (auto* row = templateRow.Get())
        row->sceneObject()->SetActive(false);
}

Row* Table::AddRow() {
    Engine::SceneObject* parent = content.Get() ? content.Get() : sceneObject();
    Engine::SceneObject* built = UI::ObjectTemplates::Instantiate(rowTemplate, parent, "Table.templateRow");
    if (!built)
        return nullptr;
    Row* row = built->GetComponentInChildren<Row>(true);
    if (!row) {
        Engine::Log::Error("Table \"" + sceneObject()->name + "\": the row template built \"" + built->name +
                           "\" without a Row");
        // The copy already hangs under the parent, so it is destroyed rather than left there
        // unknown to the list.
        Engine::Destroy(built);
        return nullptr;
    }
    // Read before the append, so a row added to an empty list gets SetActiveLine(false) and the
    // others true.
    bool first = myRows.empty();
    myRows.emplace_back(row);
    row->SetActiveLine(!first);
    built->SetActive(true);
    // The engine appends re-parented objects, so taking each fixed row out and back puts it last.
    for (const auto& last : lastRows) {
        Engine::SceneObject* object = last ? last->sceneObject() : nullptr;
        if (!object || object->GetParent() != parent)
            continue;
        object->SetParent(parent->GetParent(), false);
        object->SetParent(parent, false);
    }
    return row;
}

Row* Table::GetRow(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= myRows.size())
        return nullptr;
    return myRows[static_cast<size_t>(index)].Get();
}

void Table::RemoveRow(int index) {
    if (index < 0 || static_cast<size_t>(index) >= myRows.size())
        return;
    // Copied out first, because erase destroys the list's own reference and moves the later rows
    // down one index.
    Engine::Ref<Row> row = myRows[static_cast<size_t>(index)];
    myRows.erase(myRows.begin() + index);
    if (row)
        Engine::Destroy(row->sceneObject());
}

void Table::RemoveRow(Row* row) {
    if (!row)
        return;
    auto it = std::find_if(myRows.begin(), myRows.end(),
                           [row](const Engine::Ref<Row>& r) { return r.Get() == row; });
    if (it == myRows.end())
        return;
    myRows.erase(it);
    Engine::Destroy(row->sceneObject());
}

void Table::RemoveAll() {
    for (const auto& row : myRows)
        if (row)
            Engine::Destroy(row->sceneObject());
    myRows.clear();
}

} // namespace Tovaro
