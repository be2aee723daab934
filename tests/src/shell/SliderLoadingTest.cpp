#include "src/shell/SliderLoading.h"

#include "engine/app/TestApplication.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

#include <gtest/gtest.h>

using Tovaro::Shell::SliderLoading;

namespace {

struct Row {
    float percent;
    const char* shown;
};

SliderLoading* MakeBar() {
    auto* canvas =
        Engine::UiFactory::CreateCanvas(Engine::SceneManager::Current()->GetActiveScene(), "Canvas");
    Engine::SceneObject* object = Engine::UiFactory::CreateRect(canvas->sceneObject(), "SliderLoading");
    auto* bar = object->AddComponent<SliderLoading>();
    bar->slider = Engine::UiFactory::CreateSlider(object, "Slider", 0, 1, 0);
    bar->text = Engine::UiFactory::CreateText(object, "Percent", "");
    return bar;
}

} // namespace

TEST(SliderLoadingTest, ShowsTheWholePercentAndSetsTheSliderToItsFraction) {
    Engine::TestApplication app;
    SliderLoading* bar = MakeBar();
    const Row rows[] = {{0, "0%"},      {42.6f, "43%"},  {42.5f, "43%"},
                        {42.4f, "42%"}, {99.6f, "100%"}, {100, "100%"}};
    for (const Row& row : rows) {
        bar->SetPercent(row.percent);
        EXPECT_EQ(bar->text->text, row.shown) << row.percent;
        EXPECT_FLOAT_EQ(bar->slider->value(), row.percent / 100) << row.percent;
    }
}

TEST(SliderLoadingTest, ShowStartsAtZeroAndCloseHidesTheBar) {
    Engine::TestApplication app;
    SliderLoading* bar = MakeBar();
    bar->sceneObject()->SetActive(false);
    bar->SetPercent(70);
    bar->Show();
    EXPECT_TRUE(bar->sceneObject()->activeSelf());
    EXPECT_EQ(bar->text->text, "0%");
    EXPECT_FLOAT_EQ(bar->slider->value(), 0);
    bar->Close();
    EXPECT_FALSE(bar->sceneObject()->activeSelf());
}
