// FrameRateLimiter: how long it blocks the frame loop, read from the scene's manual clock.
#include "flow/frame_rate_limiter.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "scene_fixture.h"

namespace pindrow {
namespace {

// Gives a limiter a frame cap and one frame of known length, then checks how many milliseconds it
// blocked and which cap it kept. The expected wait is 1000 / cap less the frame time, with the
// fraction dropped: 30 with a 20 ms frame gives 33.33 - 20, so 13. The caps 2 and 0 are raised to
// 4 in MaxFrames itself and therefore pace to 250 ms.
struct LimitCase {
    const char* name;
    float maxFrames;
    float frameSeconds;
    int64_t blockedMs;  // one frame's wait
    float maxFramesAfter;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class FrameRateLimiterTest : public testing::SceneTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(FrameRateLimiterTest, WaitsForTheRestOfTheTimeSlice) {
    const LimitCase& c = GetParam();
    FrameRateLimiter& limiter = scene.CreateObject("limiter").AddComponent<FrameRateLimiter>();
    limiter.MaxFrames = c.maxFrames;
    auto& clock = dynamic_cast<ManualClock&>(scene.GetClock());

    Frames(1, c.frameSeconds);

    EXPECT_EQ(clock.BlockedMilliseconds(), c.blockedMs);
    // A wait that rounds down to 0 ms must not block at all: 50 with 19.5 ms leaves 0.5 ms and no
    // call.
    EXPECT_EQ(clock.BlockCount(), c.blockedMs > 0 ? 1 : 0);
    // NaN does not compare equal to itself, so a cap that stays NaN needs its own check.
    if (std::isnan(c.maxFramesAfter)) {
        EXPECT_TRUE(std::isnan(limiter.MaxFrames));
    } else {
        EXPECT_EQ(limiter.MaxFrames, c.maxFramesAfter);
    }
}

// At 60 there is no wait even for a zero-length frame, while 59 waits 16 of its 16.95 ms.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameRateLimiterTest,
    ::testing::Values(LimitCase{"Thirty_20ms_Waits13", 30, 0.020f, 13, 30},
                      LimitCase{"Thirty_40ms_NoWait", 30, 0.040f, 0, 30},
                      LimitCase{"Two_RaisedToFour_PacesTo250ms", 2, 1.0f / 60.0f, 233, 4},
                      LimitCase{"Zero_RaisedToFour", 0, 0.0625f, 187, 4},
                      LimitCase{"Default9999_NeverWaits", 9999, 0.001f, 0, 9999},
                      LimitCase{"Sixty_NoLimit", 60, 0.0f, 0, 60},
                      LimitCase{"FiftyNine_Waits16", 59, 0.0f, 16, 59},
                      LimitCase{"UnderOneMillisecondLeft_NoWait", 50, 0.0195f, 0, 50},
                      LimitCase{"HugeFrame_NoWait", 30, 1e30f, 0, 30},
                      LimitCase{"NaNLimit_NoWait", NAN, 0.01f, 0, NAN}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pindrow
