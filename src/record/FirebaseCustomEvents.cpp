/*
 * Sends each level event to Firebase Analytics with the level number as its one parameter, then
 * logs a line.
 */
#include "src/record/FirebaseCustomEvents.h"

#include "engine/log/Log.h"
#include "sdk/analytics/FirebaseAnalytics.h"

namespace Analytics = Firebase::Analytics;

void FirebaseCustomEvents::EventNewLevel(int currentLevel) {
    Analytics::FirebaseAnalytics::LogEvent(Analytics::EventLevelStart, Analytics::ParameterLevel,
                                           currentLevel);
    Engine::Log::Info("level started");
}

void FirebaseCustomEvents::EventEndGame(int currentLevel) {
    Analytics::FirebaseAnalytics::LogEvent(Analytics::EventLevelEnd, Analytics::ParameterLevel, currentLevel);
    Engine::Log::Info("level finished");
}

void FirebaseCustomEvents::EventLevelFailed(int currentLevel) {
    // Unlike the start and end events, this one uses a custom event name and the parameter
    // level_num, so a report over all three must read both parameters.
    Analytics::FirebaseAnalytics::LogEvent("level_failed", "level_num", currentLevel);
    Engine::Log::Info("level failed");
}
