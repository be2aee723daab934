/*
 * Checks how a list of handlers behaves when it is invoked, above all when handlers change that
 * list or invoke it again while a call is under way. Handlers append a mark to a local record,
 * whose order and content show which of them ran.
 */
#include "engine/event/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::Event;
using Engine::EventToken;

TEST(Event, InvokesHandlersInOrderWithArguments) {
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    event.Add([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    event += [&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); };
    event.Invoke(3, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a3x", "b3x"}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(Event, RemoveByTokenRemovesOnlyThatHandler) {
    Event<> event;
    std::string calls;
    auto a = event.Add([&] { calls += "a"; });
    event.Add([&] { calls += "b"; });
    EXPECT_TRUE(event.Remove(a));
    EXPECT_FALSE(event.Remove(a));
    // A default-made token belongs to no handler, so removing it reports false, as does removing
    // the same token twice.
    EXPECT_FALSE(event.Remove(EventToken{}));
    event.Invoke();
    EXPECT_EQ(calls, "b");
}

TEST(Event, HandlerAddedDuringInvokeWaitsForNextInvoke) {
    Event<> event;
    std::string calls;
    event.Add([&] {
        calls += "a";
        // The count is 1 only in the first Invoke, so n is added once. That call gives a, the next
        // gives a then n, hence aan.
        if (event.Count() == 1)
            event.Add([&] { calls += "n"; });
    });
    event.Invoke();
    EXPECT_EQ(calls, "a");
    event.Invoke();
    EXPECT_EQ(calls, "aan");
}

TEST(Event, HandlerRemovedDuringInvokeIsNotCalledAfterwards) {
    Event<> event;
    std::string calls;
    // Declared ahead because the first handler captures it by reference before the second handler
    // exists; it is filled in before Invoke.
    EventToken second;
    event.Add([&] {
        calls += "a";
        event.Remove(second);
    });
    second = event.Add([&] { calls += "b"; });
    event.Add([&] { calls += "c"; });
    event.Invoke();
    EXPECT_EQ(calls, "ac");
}

TEST(Event, HandlerMayRemoveItselfAndClearDuringInvoke) {
    Event<> event;
    std::string calls;
    EventToken self;
    self = event.Add([&] {
        calls += "s";
        event.Remove(self);
    });
    event.Add([&] {
        calls += "k";
        // Clear in mid-call also cancels handlers still waiting for their turn, so the third one
        // does not run.
        event.Clear();
    });
    event.Add([&] { calls += "never"; });
    event.Invoke();
    EXPECT_EQ(calls, "sk");
    EXPECT_EQ(event.Count(), 0u);
    event.Invoke();
    EXPECT_EQ(calls, "sk");
}

TEST(Event, ReentrantInvokeIsSafe) {
    Event<int> event;
    std::vector<int> seen;
    event.Add([&](int depth) {
        seen.push_back(depth);
        if (depth < 3)
            event.Invoke(depth + 1);
    });
    event.Invoke(0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
}

TEST(Event, EmptyCallableIsIgnored) {
    Event<> event;
    EXPECT_FALSE(event.Add(nullptr));
    EXPECT_EQ(event.Count(), 0u);
    event.Invoke();
}
