#include "src/record/LevelEventMoment.h"

#include "src/play/LevelManager.h"
#include "src/record/FirebaseCustomEvents.h"

void LevelEventMoment::OnEnable() {
    Tovaro::LevelManager* lm = Tovaro::LevelManager::THIS;
    if (!lm)
        return;
    if (moment == Moment::LevelEnd)
        FirebaseCustomEvents::EventEndGame(lm->currentLevel);
    else
        FirebaseCustomEvents::EventLevelFailed(lm->currentLevel);
}
