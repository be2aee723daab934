// Shared set-up of the earning tests: the local-data set-up plus an application on the virtual clock.
#pragma once

#include "engine/app/TestApplication.h"
#include "tests/support/LocalDataFixture.h"

#include <memory>

class EarningFixture : public LocalDataFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LocalDataFixture::SetUp());
        app = std::make_unique<Engine::TestApplication>();
    }
    void TearDown() override {
        app.reset();
        LocalDataFixture::TearDown();
    }

    void Frames(int n, float dt = 1.0f / 60) { app->StepFrames(n, dt); }
    void Seconds(float s, float dt = 1.0f / 60) {
        int n = static_cast<int>(s / dt + 0.5f);
        app->StepFrames(n, dt);
    }

    std::unique_ptr<Engine::TestApplication> app;
};
