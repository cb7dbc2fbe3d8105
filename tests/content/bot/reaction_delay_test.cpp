// ReactionDelay: the noisy bot acts on what it wanted a fixed time ago, whatever the frame times.
#include <gtest/gtest.h>

#include "content/bot/reaction_delay.h"

namespace pindrow {
namespace {

// Pushes value = time at each step and checks what comes back.
TEST(ReactionDelay, AnswersTheValueOfTheDelayAgoAtAnyFrameRate) {
    struct Case {
        const char* name;
        float delay;
        float step;
    };
    const Case cases[] = {
        {"60 fps", 0.15f, 1.0f / 60.0f},
        {"30 fps", 0.15f, 1.0f / 30.0f},
        // More frames inside the delay than the ring starts with: it grows and keeps the order.
        {"1000 fps", 0.15f, 0.001f},
        {"a frame longer than the delay", 0.15f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReactionDelay delay(c.delay);
        for (int i = 0; i < 400; ++i) {
            const float time = static_cast<float>(i) * c.step;
            const float seen = delay.Push(time, time);
            if (time < c.delay) {
                // Nothing is that old yet: the first value stands.
                EXPECT_FLOAT_EQ(seen, 0.0f) << time;
            } else {
                // The newest value at least `delay` old, so at most one frame staler than that.
                EXPECT_LE(seen, time - c.delay + 1e-4f) << time;
                EXPECT_GT(seen, time - c.delay - c.step - 1e-4f) << time;
            }
        }
    }
}

TEST(ReactionDelay, NoDelayPassesTheValueThroughAndClearForgetsThePast) {
    ReactionDelay none(0.0f);
    EXPECT_FLOAT_EQ(none.Push(0.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(none.Push(0.1f, -2.0f), -2.0f);

    ReactionDelay late(0.5f);
    late.Push(0.0f, 1.0f);
    late.Push(0.2f, 2.0f);
    late.Clear();
    // After a clear the next value is the first again: nothing of the earlier run leaks in.
    EXPECT_FLOAT_EQ(late.Push(1.0f, 7.0f), 7.0f);
    EXPECT_FLOAT_EQ(late.Push(1.3f, 8.0f), 7.0f);
    EXPECT_FLOAT_EQ(late.Push(1.9f, 9.0f), 8.0f);
}

}  // namespace
}  // namespace pindrow
