// The process-wide controller the kit reports to.
#include "kit/LevelController.h"

namespace Kit::View {

namespace {
LevelController* current = nullptr;
}

LevelController::~LevelController() {
    if (current == this)
        current = nullptr;
}

LevelController* LevelController::Current() {
    return current;
}
void LevelController::SetCurrent(LevelController* controller) {
    current = controller;
}

} // namespace Kit::View
