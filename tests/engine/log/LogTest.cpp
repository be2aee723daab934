/*
 * Checks that a LogCapture records messages with their levels while it lives, even after
 * SetConsole(false), and that nested captures both see the same message.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

using Engine::Log;
using Engine::LogCapture;
using Engine::LogLevel;

TEST(Log, CaptureSeesLevelsAndExactTexts) {
    Log::SetConsole(false);
    LogCapture capture;
    Log::Info("Time has run out!");
    Log::Warning("slow");
    Log::Error("broken");

    EXPECT_TRUE(capture.Has("Time has run out!"));
    EXPECT_TRUE(capture.Has(LogLevel::Warning, "slow"));
    EXPECT_FALSE(capture.Has(LogLevel::Info, "broken"));
    EXPECT_TRUE(capture.HasFragment("run out"));
    EXPECT_EQ(capture.Lines().size(), 3u);
    Log::SetConsole(true);
}

TEST(Log, CaptureStopsWhenDestroyed) {
    Log::SetConsole(false);
    LogCapture outer;
    {
        LogCapture inner;
        Log::Info("both");
        EXPECT_EQ(inner.Count("both"), 1u);
    }
    Log::Info("outer only");
    // The outer capture goes on after the inner one ends, so it holds both messages.
    EXPECT_EQ(outer.Lines().size(), 2u);
    Log::SetConsole(true);
}
