// What the kit's board, items, hint finder and menus ask of the game's level-play controller.
#pragma once

namespace Kit::View {

class FieldBoard;

// The kit knows nothing of the game above it; the controller registers itself here when it is created.
class LevelController {
public:
    virtual ~LevelController();

    static LevelController* Current();
    static void SetCurrent(LevelController* controller);

    // Touches start drags only in Tutorial or Playing.
    virtual bool AcceptsTouches() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool InTutorial() const = 0;
    virtual bool DragBlocked() const = 0;
    virtual void SetDragBlocked(bool value) = 0;
    virtual bool CascadeRunning() const = 0;
    // A swipe moved items: run the cascade.
    virtual void FindMatches() = 0;
    // The hint finder found no move.
    virtual void NoMatches() = 0;
    // A new board is built and its first matches are gone.
    virtual void BoardReady(FieldBoard* board) = 0;
    // The pre-play target popup closed; tutorial says whether the tutorial hand follows.
    virtual void PopupClosed(bool tutorial) = 0;
    virtual void TutorialEnded() = 0;
    // The start action after the pre-play menu's play button, once a life is spent.
    virtual void EnterPrepareGame() = 0;
    // The pre-failed panel: the continuation was bought, or the player gave up.
    virtual void ContinueAfterFail() = 0;
    virtual void GiveUp() = 0;
    virtual void BackToMap() = 0;
    virtual void PlayAgain() = 0;
    // The level chosen on the map (written to "OpenLevel" already).
    virtual void LevelChosen() = 0;
};

} // namespace Kit::View
