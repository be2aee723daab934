/*
 * Checks the event bus: who is called, in what order, and what happens when the set of listeners
 * changes during a dispatch. Recorders subscribe through EventRegister, Trigger sends an event to
 * them, and each writes a line to a shared journal whose order is then compared. The subscriber
 * list is static, so the fixture clears it after each test. Several tests use the recorder's
 * onGame hook to subscribe, leave, trigger again or delete a listener while the bus is still
 * walking its list.
 */
#include "src/core/EventRegister.h"
#include "src/core/MMEventManager.h"
#include "src/play/GameEvent.h"
#include "src/wallet/UserEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Tools;

namespace {

// Listens to both event types and logs each call as its name plus the event, with the game event's
// enum value as a number, such as "a:game4" for Win. It becomes active for a type only once
// subscribed to that type.
struct Recorder : MMEventListener<GameEvent>, MMEventListener<UserEvent> {
    std::string name;
    // Not owned: the fixture's journal outlives the recorders, which are locals of the tests.
    std::vector<std::string>* journal;
    std::function<void()> onGame;
    Recorder(std::string name, std::vector<std::string>& journal)
        : name(std::move(name)), journal(&journal) {}
    void OnMMEvent(GameEvent e) override {
        // Written before the hook runs, so that whatever the hook sets off appears after this line
        // in the journal.
        journal->push_back(name + ":game" + std::to_string(static_cast<int>(e.gameEventType)));
        if (onGame)
            onGame();
    }
    void OnMMEvent(UserEvent) override { journal->push_back(name + ":user"); }
};

class EventBus : public ::testing::Test {
protected:
    // Recorders local to a test are already destroyed here; clearing keeps leftover entries from
    // reaching the next test.
    void TearDown() override { MMEventManager::_subscribersList.clear(); }
    std::vector<std::string> journal;
};

TEST_F(EventBus, SameListenerTwiceReceivesOnceAndOneUnsubscribeRemovesIt) {
    Recorder a("a", journal);
    EventRegister::MMEventStartListening<UserEvent>(&a);
    // The second subscription must not add an entry, or the journal would hold "a:user" twice and
    // one stop call would not be enough.
    EventRegister::MMEventStartListening<UserEvent>(&a);
    UserEvent::Trigger();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:user"}));
    EventRegister::MMEventStopListening<UserEvent>(&a);
    UserEvent::Trigger();
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_EQ(MMEventManager::_subscribersList.size(), 0u) << "an emptied type leaves the dictionary";
}

TEST_F(EventBus, TriggerWithoutListenersDoesNothingAndTypesAreSeparate) {
    // No listener has ever subscribed to this type, so the bus must cope with finding no list for
    // it.
    GameEvent::Trigger(GameEventType::Win);
    Recorder a("a", journal);
    EventRegister::MMEventStartListening<UserEvent>(&a);
    GameEvent::Trigger(GameEventType::Win);
    EXPECT_TRUE(journal.empty());
    EventRegister::MMEventStopListening<GameEvent>(&a); // never subscribed to it: nothing happens
    EXPECT_EQ(MMEventManager::ListenerCount<UserEvent>(), 1u);
}

TEST_F(EventBus, ListenersAreCalledInSubscriptionOrderWithTheEventValue) {
    Recorder a("a", journal), b("b", journal), c("c", journal);
    // Subscribed as b, a, c, so neither the names nor the order of construction could give the
    // expected result by accident.
    EventRegister::MMEventStartListening<GameEvent>(&b);
    EventRegister::MMEventStartListening<GameEvent>(&a);
    EventRegister::MMEventStartListening<GameEvent>(&c);
    GameEvent::Trigger(GameEventType::Lose);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:game5", "a:game5", "c:game5"}));
}

TEST_F(EventBus, ListenerSubscribedDuringDispatchIsCalledInTheSameDispatch) {
    Recorder a("a", journal), late("late", journal);
    // The new listener joins the end of the list while it is being walked, and the walk must go on
    // to reach it.
    a.onGame = [&] { EventRegister::MMEventStartListening<GameEvent>(&late); };
    EventRegister::MMEventStartListening<GameEvent>(&a);
    GameEvent::Trigger(GameEventType::Start);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:game0", "late:game0"}));
}

TEST_F(EventBus, ListenerLeavingDuringDispatchDoesNotMakeTheNextOneMissTheEvent) {
    Recorder a("a", journal), b("b", journal), c("c", journal);
    // When a removes itself, b moves into its place in the list. A walk that simply went on to the
    // next position would skip b and call only c.
    a.onGame = [&] { EventRegister::MMEventStopListening<GameEvent>(&a); };
    b.onGame = [&] { EventRegister::MMEventStopListening<GameEvent>(&a); }; // already gone: no effect
    for (auto* r : {&a, &b, &c})
        EventRegister::MMEventStartListening<GameEvent>(r);
    GameEvent::Trigger(GameEventType::Map);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:game3", "b:game3", "c:game3"}));
    journal.clear();
    // A second event shows that a is really gone and the others are still subscribed.
    GameEvent::Trigger(GameEventType::Map);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:game3", "c:game3"}));
}

TEST_F(EventBus, LastListenerLeavingDuringDispatchIsSafe) {
    Recorder a("a", journal);
    // Removing the only listener empties the type's entry while Trigger is still working on it, so
    // the dispatch must not rely on that entry after the call returns.
    a.onGame = [&] { EventRegister::MMEventStopListening<GameEvent>(&a); };
    EventRegister::MMEventStartListening<GameEvent>(&a);
    GameEvent::Trigger(GameEventType::Preload);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:game2"}));
    EXPECT_EQ(MMEventManager::ListenerCount<GameEvent>(), 0u);
}

TEST_F(EventBus, NestedDispatchOfTheSameType) {
    Recorder a("a", journal), b("b", journal);
    // Lets a trigger only once; without it, each Restart would set off another and never end.
    bool nested = false;
    a.onGame = [&] {
        if (!nested) {
            nested = true;
            GameEvent::Trigger(GameEventType::Restart);
        }
    };
    EventRegister::MMEventStartListening<GameEvent>(&a);
    EventRegister::MMEventStartListening<GameEvent>(&b);
    GameEvent::Trigger(GameEventType::Win);
    // The inner dispatch runs to its end first: a hears Win (4) and triggers Restart (1), which
    // reaches a and b, and only then does b hear Win.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:game4", "a:game1", "b:game1", "b:game4"}));
}

TEST_F(EventBus, ListenerFreedWhileSubscribedLeavesTheBus) {
    Recorder kept("kept", journal);
    {
        // Destroyed at the end of the block without unsubscribing. Its destruction must take it
        // off both event types, or the triggers below would call a dead object. The kept listener,
        // subscribed after it, must remain.
        Recorder gone("gone", journal);
        EventRegister::MMEventStartListening<GameEvent>(&gone);
        EventRegister::MMEventStartListening<UserEvent>(&gone);
        EventRegister::MMEventStartListening<GameEvent>(&kept);
    }
    GameEvent::Trigger(GameEventType::Win);
    UserEvent::Trigger();
    EXPECT_EQ(journal, (std::vector<std::string>{"kept:game4"}));
    EXPECT_EQ(MMEventManager::ListenerCount<UserEvent>(), 0u);
}

TEST_F(EventBus, ListenerFreedByAnotherDuringDispatchIsNotCalled) {
    Recorder a("a", journal), c("c", journal);
    // On the heap so that a's hook can delete it in the middle of the dispatch, after a has been
    // called and before b's turn.
    auto* b = new Recorder("b", journal);
    a.onGame = [&] {
        delete b;
        // The hook would run again on another event; deleting a null pointer then does nothing.
        b = nullptr;
    };
    EventRegister::MMEventStartListening<GameEvent>(&a);
    EventRegister::MMEventStartListening<GameEvent>(b);
    EventRegister::MMEventStartListening<GameEvent>(&c);
    GameEvent::Trigger(GameEventType::Lose);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:game5", "c:game5"}));
}

} // namespace
