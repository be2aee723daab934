// The level analytics events the kit's menus send: level start, level end and level failure.
#pragma once

class FirebaseCustomEvents {
public:
    static void EventNewLevel(int currentLevel);
    static void EventEndGame(int currentLevel);
    static void EventLevelFailed(int currentLevel);
};
