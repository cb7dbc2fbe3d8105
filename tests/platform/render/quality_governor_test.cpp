// The shadow quality follows frame time: down one level per slow window, back up only after
// several quick ones, never above the best allowed nor below contact shadows, and slower to retry
// after a failed step up.
#include <gtest/gtest.h>

#include "platform/render/quality_governor.h"

namespace pindrow {
namespace {

constexpr float kTarget = 16.7f;

// Feeds `windows` windows of frames of `ms` each; returns the level after them.
ShadowQuality Feed(QualityGovernor& g, float ms, int windows, ShadowQuality best = ShadowQuality::High) {
    ShadowQuality q = g.Level();
    for (int i = 0; i < windows * QualityGovernor::kWindow; ++i) q = g.Update(ms, best, kTarget);
    return q;
}

TEST(QualityGovernorTest, StartsWithContactShadowsAndClimbsWhileFramesAreQuick) {
    QualityGovernor g;
    EXPECT_EQ(g.Level(), ShadowQuality::Contact);
    EXPECT_EQ(Feed(g, 14.0f, 10), ShadowQuality::Contact) << "within the target, but no room to spare";
    EXPECT_EQ(Feed(g, 10.0f, 4), ShadowQuality::Low);
    EXPECT_EQ(Feed(g, 10.0f, 4), ShadowQuality::High);
}

TEST(QualityGovernorTest, SlowWindowsStepDownAndQuickOnesStepBackUp) {
    QualityGovernor g;
    Feed(g, 5.0f, 8);
    ASSERT_EQ(g.Level(), ShadowQuality::High);
    EXPECT_EQ(Feed(g, 15.0f, 10), ShadowQuality::High) << "within the target: kept";
    EXPECT_EQ(Feed(g, 20.0f, 1), ShadowQuality::Low);
    EXPECT_EQ(Feed(g, 20.0f, 1), ShadowQuality::Contact);
    EXPECT_EQ(Feed(g, 60.0f, 3), ShadowQuality::Contact) << "contact shadows stay, however slow the frames";
    EXPECT_EQ(Feed(g, 13.0f, 8), ShadowQuality::Contact) << "not quick enough to climb";
    EXPECT_EQ(Feed(g, 5.0f, 4), ShadowQuality::Low);
    EXPECT_EQ(Feed(g, 5.0f, 4), ShadowQuality::High);
    EXPECT_EQ(Feed(g, 5.0f, 20), ShadowQuality::High);
}

TEST(QualityGovernorTest, NeverAboveTheBestAllowed) {
    QualityGovernor g;
    Feed(g, 5.0f, 8);
    ASSERT_EQ(g.Level(), ShadowQuality::High);
    EXPECT_EQ(g.Update(5.0f, ShadowQuality::Low, kTarget), ShadowQuality::Low);
    EXPECT_EQ(Feed(g, 5.0f, 20, ShadowQuality::Low), ShadowQuality::Low);
    EXPECT_EQ(Feed(g, 5.0f, 1, ShadowQuality::Off), ShadowQuality::Off) << "shadows turned off";
    EXPECT_EQ(g.Update(5.0f, ShadowQuality::High, kTarget), ShadowQuality::Contact) << "turned on again: the floor at once";
}

TEST(QualityGovernorTest, OneLongFrameDoesNotDropTheLevel) {
    QualityGovernor g;
    Feed(g, 5.0f, 8);
    ASSERT_EQ(g.Level(), ShadowQuality::High);
    g.Update(2000.0f, ShadowQuality::High, kTarget);  // a level loading
    EXPECT_EQ(Feed(g, 14.0f, 1), ShadowQuality::High);
}

TEST(QualityGovernorTest, AFailedStepUpWaitsLongerBeforeTheNextTry) {
    QualityGovernor g;
    Feed(g, 5.0f, 9);  // up to high, and one window that keeps it
    Feed(g, 20.0f, 1);
    ASSERT_EQ(g.Level(), ShadowQuality::Low);
    ASSERT_EQ(Feed(g, 5.0f, 4), ShadowQuality::High);
    ASSERT_EQ(Feed(g, 20.0f, 1), ShadowQuality::Low) << "the higher level proved too slow";
    EXPECT_EQ(Feed(g, 5.0f, 4), ShadowQuality::Low) << "four quick windows are no longer enough";
    EXPECT_EQ(Feed(g, 5.0f, 4), ShadowQuality::High);
}

}  // namespace
}  // namespace pindrow
