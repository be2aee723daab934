// Table and Row: copies of the template row in order, separator lines, fixed last rows, removal by index and
// row.
#include "src/widgets/Table.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/widgets/Row.h"
#include "tests/support/EarningFixture.h"

#include <gtest/gtest.h>

namespace {

using Tovaro::Row;
using Tovaro::Table;

// Builds a table with a hidden template row and one fixed footer row. The pointers are plain
// references into the scene, which owns the objects.
class TableTest : public EarningFixture {
protected:
    void SetUp() override {
        EarningFixture::SetUp();
        // Composed inactive, as a scene factory would, so the table wakes with its fields set.
        auto* root = Engine::CreateObject("Statement");
        root->SetActive(false);
        table = root->AddComponent<Table>();
        content = Engine::CreateObject("Content", root);
        table->content = content;
        // Makes a row with two texts, one image, one object and a separator line. The index tests
        // rely on these sizes. The table calls it for each added row, so replacing it changes what
        // AddRow produces.
        table->rowTemplate = [](Engine::SceneObject* parent) {
            auto* o = Engine::CreateObject("Row", parent);
            auto* row = o->AddComponent<Row>();
            row->texts.emplace_back(Engine::CreateObject("Date", o)->AddComponent<Engine::Text>());
            row->texts.emplace_back(Engine::CreateObject("Points", o)->AddComponent<Engine::Text>());
            row->images.emplace_back(Engine::CreateObject("Icon", o)->AddComponent<Engine::Image>());
            row->objects.emplace_back(Engine::CreateObject("Badge", o));
            row->line = Engine::CreateObject("Line", o);
            return o;
        };
        // The template comes from the same factory and sits under the content beside the real
        // rows, so the table has to hide it and Rows() has to skip it.
        template_ = table->rowTemplate(content)->GetComponent<Row>();
        table->templateRow = template_;
        footer = Engine::CreateObject("Footer", content)->AddComponent<Row>();
        table->lastRows.emplace_back(footer);
        // Activated last, once the content, template and fixed rows are all in place.
        root->SetActive(true);
        Frames(1);
    }

    // Lists the content's children in display order, without the template and without objects
    // already marked for destruction. The footer is included, so the size is the number of added
    // rows plus one.
    std::vector<Engine::SceneObject*> Rows() const {
        std::vector<Engine::SceneObject*> rows;
        for (auto* child : content->Children())
            if (!child->IsDestroyPending() && child != template_->sceneObject())
                rows.push_back(child);
        return rows;
    }

    Table* table = nullptr;
    Engine::SceneObject* content = nullptr;
    Row* template_ = nullptr;
    Row* footer = nullptr;
};

TEST_F(TableTest, TemplateIsHiddenWhenTheTableIsCreated) {
    EXPECT_FALSE(template_->sceneObject()->activeSelf());
}

TEST_F(TableTest, AddedRowsAreActiveCopiesInOrderWithTheFooterLast) {
    Row* a = table->AddRow();
    Row* b = table->AddRow();
    Row* c = table->AddRow();
    ASSERT_TRUE(a && b && c);
    a->SetRowText(0, "2026-12-01");
    b->SetRowText(1, "+3");
    EXPECT_EQ(a->GetText(0)->text, "2026-12-01");
    EXPECT_EQ(b->GetText(1)->text, "+3");
    EXPECT_EQ(template_->GetText(0)->text, "") << "rows are copies, not the template itself";
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], a->sceneObject());
    EXPECT_EQ(rows[1], b->sceneObject());
    EXPECT_EQ(rows[2], c->sceneObject());
    // The footer was created before any of these rows, so being last shows that the table puts new
    // rows ahead of it.
    EXPECT_EQ(rows[3], footer->sceneObject()) << "fixed rows stay after every added row";
    for (Row* r : {a, b, c})
        EXPECT_TRUE(r->sceneObject()->activeInHierarchy());
    EXPECT_EQ(table->GetRow(1), b);
    // Three rows have indexes 0 to 2. Index 3 gives null although the footer stands there on
    // screen, because fixed rows are not counted as the table's rows.
    EXPECT_EQ(table->GetRow(3), nullptr);
    EXPECT_EQ(table->GetRow(-1), nullptr);
}

// A line separates a row from the one above it, so the first row has nothing to separate.
TEST_F(TableTest, OnlyTheFirstRowHidesItsSeparatorLine) {
    Row* first = table->AddRow();
    Row* second = table->AddRow();
    EXPECT_FALSE(first->line->activeSelf());
    EXPECT_TRUE(second->line->activeSelf());
}

TEST_F(TableTest, RemovalByIndexAndByRowAndAll) {
    for (int i = 0; i < 5; ++i)
        table->AddRow();
    table->RemoveRow(5);
    EXPECT_EQ(table->RowCount(), 5u) << "an index equal to the count does nothing";
    // Kept to show that rows close up: after index 1 is removed, the row that was at 2 must be
    // found at 1.
    Row* third = table->GetRow(2);
    table->RemoveRow(1);
    EXPECT_EQ(table->RowCount(), 4u);
    EXPECT_EQ(table->GetRow(1), third);
    table->RemoveRow(third);
    EXPECT_EQ(table->RowCount(), 3u);
    // The footer is displayed by the table but is not one of its added rows, so it cannot be
    // removed this way and the count stays at 3.
    table->RemoveRow(footer);
    EXPECT_EQ(table->RowCount(), 3u) << "a row that is not in the table is left alone";
    Frames(1);
    // Three remaining rows and the footer.
    EXPECT_EQ(Rows().size(), 4u);
    table->RemoveAll();
    Frames(1);
    EXPECT_EQ(table->RowCount(), 0u);
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0], footer->sceneObject());
}

TEST_F(TableTest, RowIndexOutsideItsListsIsLoggedAndHarmless) {
    Engine::LogCapture log;
    Row* row = table->AddRow();
    // Two texts give the valid indexes 0 and 1, so 2 is the first one outside. The negative index
    // below checks the other end.
    row->SetRowText(2, "extra column");
    row->SetSprite(-1, nullptr);
    EXPECT_EQ(row->GetText(2), nullptr);
    EXPECT_EQ(row->GetImage(1), nullptr);
    EXPECT_EQ(row->GetObject(1), nullptr);
    EXPECT_NE(row->GetObject(0), nullptr);
    EXPECT_TRUE(log.HasFragment("has no text 2"));
}

TEST_F(TableTest, TemplateWithoutRowGivesNothing) {
    Engine::LogCapture log;
    // The factory yields an object without a Row component. AddRow must return null and leave the
    // count alone, so callers have to check the result.
    table->rowTemplate = [](Engine::SceneObject* parent) { return Engine::CreateObject("Plain", parent); };
    EXPECT_EQ(table->AddRow(), nullptr);
    EXPECT_EQ(table->RowCount(), 0u);
    // With no factory set, AddRow must also return null instead of trying to call it.
    table->rowTemplate = nullptr;
    EXPECT_EQ(table->AddRow(), nullptr);
}

} // namespace
