// Event semantics: subscription order, duplicates, last-equal removal, snapshot raising.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/event.h"

namespace pindrow {
namespace {

using ::testing::ElementsAre;

// Small listeners write their id into a shared vector, so what a raise called, and in which order,
// can be compared as a list of strings. Some handlers only record, while others also change the
// event from inside the raise that is calling them, which shows whether a running raise sees the
// change. Subscriptions hold a pointer to the listener, so listeners and vector stay alive in the
// test body while the event is raised. The vector is cleared between raises whose results are
// compared separately.
struct Listener {
    std::vector<std::string>* calls;
    std::string id;
    // Stays null for listeners that only use Hear or HearAlso; the handlers that change the event
    // dereference it and need it set.
    Event<>* event = nullptr;
    Listener* other = nullptr;
    void Hear() { calls->push_back(id); }
    void HearAlso() { calls->push_back(id + "+"); }
    void UnsubscribeSelf() {
        calls->push_back(id);
        // A subscription is matched by method and object together, so the handler has to name
        // itself here to be found.
        event->Unsubscribe<&Listener::UnsubscribeSelf>(this);
    }
    void UnsubscribeOther() {
        calls->push_back(id);
        event->Unsubscribe<&Listener::Hear>(other);
    }
    void SubscribeOther() {
        calls->push_back(id);
        event->Subscribe<&Listener::Hear>(other);
    }
};

TEST(EventTest, OrderDuplicatesAndRemovalOfTheLastEqualSubscription) {
    std::vector<std::string> calls;
    Event<> e;
    Listener a{&calls, "a"}, b{&calls, "b"};
    e.Raise();  // no listeners: nothing happens
    e.Subscribe<&Listener::Hear>(&a);
    e.Subscribe<&Listener::Hear>(&b);
    e.Subscribe<&Listener::Hear>(&a);
    e.Subscribe<&Listener::HearAlso>(&a);
    e.Raise();
    // HearAlso on the same object is a subscription of its own, which is why "a+" follows the
    // second "a".
    EXPECT_THAT(calls, ElementsAre("a", "b", "a", "a+"));
    calls.clear();
    e.Unsubscribe<&Listener::Hear>(&a);  // removes the second a.Hear, not the first
    e.Unsubscribe<&Listener::Hear>(&b);
    e.Unsubscribe<&Listener::Hear>(&b);  // nothing left to remove: ignored
    e.Raise();
    EXPECT_THAT(calls, ElementsAre("a", "a+"));
    // Four subscriptions less the two removals that found a match; the ignored third one does not
    // lower the count.
    EXPECT_EQ(e.Count(), 2);
}

TEST(EventTest, RaiseCallsTheListAsItWasWhenItBegan) {
    struct Case {
        const char* name;
        // Only selects a branch below: Subscribe takes the method as a template argument, which
        // must be known at compile time, so this runtime pointer cannot be passed on.
        void (Listener::*first)();
        std::vector<std::string> firstRaise;
        std::vector<std::string> secondRaise;
    };
    const Case cases[] = {
        {"unsubscribes itself", &Listener::UnsubscribeSelf, {"x", "y"}, {"y"}},
        {"unsubscribes the next listener", &Listener::UnsubscribeOther, {"x", "y"}, {"x"}},
        {"subscribes another", &Listener::SubscribeOther, {"x", "y"}, {"x", "y", "y"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> calls;
        Event<> e;
        Listener x{&calls, "x", &e}, y{&calls, "y", &e};
        x.other = &y;
        if (c.first == &Listener::UnsubscribeSelf) e.Subscribe<&Listener::UnsubscribeSelf>(&x);
        if (c.first == &Listener::UnsubscribeOther) e.Subscribe<&Listener::UnsubscribeOther>(&x);
        if (c.first == &Listener::SubscribeOther) e.Subscribe<&Listener::SubscribeOther>(&x);
        // y has to come after x, so that x has already changed the event when y's turn comes.
        e.Subscribe<&Listener::Hear>(&y);
        e.Raise();
        EXPECT_EQ(calls, c.firstRaise) << c.name;
        calls.clear();
        e.Raise();
        // In the subscribing case the first raise leaves x, y, y. The second raise calls those
        // three while x adds yet another y, which is not heard here.
        EXPECT_EQ(calls, c.secondRaise) << c.name;
    }
}

TEST(EventTest, ChangesDuringANestedRaiseReachOnlyLaterRaises) {
    // The outer raise holds the list while the inner one changes it: both keep their snapshots.
    struct Nester {
        std::vector<std::string>* calls;
        Event<>* event;
        Listener* late;
        int depth = 0;
        void Hear() {
            calls->push_back("n" + std::to_string(depth));
            // The outer call sees 0 and goes on; the nested one sees 1 and returns, which ends the
            // recursion.
            if (depth++ > 0) return;
            event->Raise();
            // The inner raise is over by now, but the outer one still has a to call, and late must
            // not be heard after it.
            event->Subscribe<&Listener::Hear>(late);
        }
    };
    std::vector<std::string> calls;
    Event<> e;
    Listener a{&calls, "a"}, late{&calls, "late"};
    Nester n{&calls, &e, &late};
    e.Subscribe<&Nester::Hear>(&n);
    e.Subscribe<&Listener::Hear>(&a);
    e.Raise();
    EXPECT_THAT(calls, ElementsAre("n0", "n1", "a", "a"));
    calls.clear();
    e.Unsubscribe<&Nester::Hear>(&n);
    e.Raise();
    EXPECT_THAT(calls, ElementsAre("a", "late"));
}

TEST(EventTest, ListsReplacedDuringRaisesAreReusedOnlyOnceNoRaiseHoldsThem) {
    // Both raises hold a list when the inner one changes it: the outer raise's list must not be
    // taken for the copy. Rounds after the first reuse the replaced lists.
    struct Nester {
        std::vector<std::string>* calls;
        Event<>* event;
        Listener* a;
        Listener* b;
        int depth = 0;
        void Hear() {
            calls->push_back("n" + std::to_string(depth));
            // Taken before the nested raise increases depth again, so each call branches on its
            // own level.
            const int at = depth++;
            if (at == 0) {
                event->Subscribe<&Listener::Hear>(b);
                event->Raise();
            } else if (at == 1) {
                event->Unsubscribe<&Listener::Hear>(a);
            }
        }
    };
    std::vector<std::string> calls;
    Event<> e;
    Listener a{&calls, "a"}, b{&calls, "b"}, x{&calls, "x"};
    Nester n{&calls, &e, &a, &b};
    for (int round = 0; round < 3; ++round) {
        e.Clear();
        n.depth = 0;
        e.Subscribe<&Nester::Hear>(&n);
        e.Subscribe<&Listener::Hear>(&a);
        e.Subscribe<&Listener::Hear>(&x);
        calls.clear();
        e.Raise();
        // The outer raise holds n, a, x. Subscribing b makes n, a, x, b for the inner raise, whose
        // n removes a. The inner raise still calls a, x, b, and then the outer one finishes with
        // a, x.
        EXPECT_THAT(calls, ElementsAre("n0", "n1", "a", "x", "b", "a", "x")) << round;
        calls.clear();
        e.Raise();
        // Depth is now 2, so the nester changes nothing and the list left by both changes is
        // raised as it is.
        EXPECT_THAT(calls, ElementsAre("n2", "x", "b")) << round;
    }
}

TEST(EventTest, ACopiedEventKeepsItsOwnList) {
    std::vector<std::string> calls;
    Event<> original;
    Listener a{&calls, "a"}, b{&calls, "b"};
    original.Subscribe<&Listener::Hear>(&a);
    Event<> copy = original;
    copy.Subscribe<&Listener::Hear>(&b);
    // Removing a here after the copy was made must not take it out of the copy, just as adding b
    // there must not reach the original.
    original.Unsubscribe<&Listener::Hear>(&a);
    original.Raise();
    EXPECT_TRUE(calls.empty());
    copy.Raise();
    EXPECT_THAT(calls, ElementsAre("a", "b"));
}

TEST(EventTest, AListEmptiedAndRefilledRaisesOnlyTheNewListeners) {
    std::vector<std::string> calls;
    Event<> e;
    Listener a{&calls, "a"}, b{&calls, "b"};
    e.Subscribe<&Listener::Hear>(&a);
    e.Unsubscribe<&Listener::Hear>(&a);
    EXPECT_EQ(e.Count(), 0);
    e.Raise();
    EXPECT_TRUE(calls.empty());
    // Subscribed in the opposite order to a stale a, so a leftover entry would show up as an extra
    // call.
    e.Subscribe<&Listener::Hear>(&b);
    e.Subscribe<&Listener::Hear>(&a);
    e.Raise();
    EXPECT_THAT(calls, ElementsAre("b", "a"));
}

TEST(EventTest, EventsWithArgumentsPassThem) {
    struct Sum {
        int total = 0;
        void Add(int v) { total += v; }
    } s;
    Event<int> e;
    e.Subscribe<&Sum::Add>(&s);
    e.Raise(3);
    e.Raise(4);
    EXPECT_EQ(s.total, 7);
}

}  // namespace
}  // namespace pindrow
