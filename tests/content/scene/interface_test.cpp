// The interface's own rules: the meter's words and colours agree with winning, the game-over page
// names the cause of a loss, gate labels fit the screen, the gesture hint loops.
#include <cmath>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "character/meter_rules.h"
#include "content/scene/drag_hint.h"
#include "content/scene/fail_reason.h"
#include "content/scene/game_scene.h"
#include "content/scene/gate_label_fit.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

namespace pindrow {
namespace {

// Read from the shipped tuning: below the win line no word is one a won level shows at rest, and
// no colour turns green; a won level at rest reads a word of its own.
TEST(MeterWordsTest, NoValueBelowTheWinLineReadsOrLooksLikeSuccess) {
    LevelFaults faults;
    const MeterStyle m = LoadSceneStyle(DefaultAssetsDir() / "tuning.json", faults).meter;
    ASSERT_TRUE(faults.empty());
    const int n = static_cast<int>(m.texts.size());
    auto word = [&](float p) { return m.texts[static_cast<std::size_t>(meter::TextIndex(p, n))]; };
    // The fills a look settles at: one sixth for each matching attribute; 4 of 6 and up win.
    std::set<std::string> wonWords;
    for (int k = 4; k <= 6; ++k) wonWords.insert(word(static_cast<float>(k) / 6.0f));
    for (int i = 0; i < static_cast<int>(MeterStyle::kWinLine * 1000.0f); ++i) {
        const float p = static_cast<float>(i) / 1000.0f;
        SCOPED_TRACE(p);
        EXPECT_EQ(wonWords.count(word(p)), 0u) << word(p);
        const Color c = meter::Gradient(m.gradient, p);
        EXPECT_GE(c.r, c.g) << "green before the win line";
    }
    EXPECT_EQ(word(1.0f), m.texts.back());
    const Color full = meter::Gradient(m.gradient, 1.0f);
    EXPECT_GT(full.g, full.r);
}

TEST(FailReasonTest, TheCauseFollowsWhereAndHowTheRunEnded) {
    struct Case {
        float fill;
        std::optional<float> toEnd;
        bool cannon;
        LossCause cause;
    };
    const Case cases[] = {
        {0.5f, 1.0f, false, LossCause::Look},          // at the finish, look short of the line
        {0.5f, -15.0f, false, LossCause::Look},        // judged past the finish line
        {0.6f, 0.0f, false, LossCause::Look},          // exactly on the line is a loss of the look
        {0.5f, 80.0f, false, LossCause::Obstacle},     // stopped far before the finish
        {0.8f, 0.5f, false, LossCause::Obstacle},      // a winning look cannot lose at the finish
        {0.3f, std::nullopt, false, LossCause::Look},  // no finish found: the look
        {0.0f, 40.0f, true, LossCause::Volleys},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        EXPECT_EQ(FailReason::Cause(c.fill, 0.6f, c.toEnd, 6.0f, c.cannon), c.cause);
    }
}

TEST(GateLabelFitTest, LabelsKeepTheirSizeFarAwayStopGrowingNearAndVanishByTheRunner) {
    GateLabelFit fit;
    EXPECT_FLOAT_EQ(fit.Share(60.0f, 50.0f), 1.0f);
    // Nearer than the full-size distance, the on-screen size (share / distance) stays put.
    EXPECT_NEAR(fit.Share(12.0f, 30.0f) / 12.0f, fit.Share(24.0f, 30.0f) / 24.0f, 1e-5f);
    EXPECT_FLOAT_EQ(fit.Share(20.0f, fit.hideNear), 0.0f);
    EXPECT_FLOAT_EQ(fit.Share(20.0f, -5.0f), 0.0f);
    EXPECT_LT(fit.Share(30.0f, (fit.hideNear + fit.hideFar) * 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(fit.Share(0.0f, 50.0f), 0.0f);
}

TEST(GateLabelFitTest, LabelsOfALevelBuiltLaterAreFoundAndFitted) {
    Scene scene(1);
    GameObject& camera = scene.CreateObject("camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>();
    camera.GetTransform().SetPosition({0.0f, 6.0f, -10.0f});
    GameObject& runner = scene.CreateObject("runner");
    GateLabelFit& fit = runner.AddComponent<GateLabelFit>();
    for (int i = 0; i < 3 * fit.scanInterval; ++i) scene.Tick(1.0f / 60.0f);  // nothing to find yet
    // A gate of a new level, its label nearly at the runner: once found, it is hidden.
    GameObject& gate = scene.CreateObject("gate");
    GameObject& label = scene.CreateObject("label", &gate);
    label.AddComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
    scene.CreateObject("label plate", &label);
    label.GetTransform().SetPosition({0.0f, 2.0f, fit.hideNear * 0.5f});
    for (int i = 0; i <= fit.scanInterval; ++i) scene.Tick(1.0f / 60.0f);
    EXPECT_FALSE(label.ActiveSelf());
    // Far ahead it shows again at its own size.
    label.GetTransform().SetPosition({0.0f, 2.0f, 60.0f});
    scene.Tick(1.0f / 60.0f);
    EXPECT_TRUE(label.ActiveSelf());
    EXPECT_FLOAT_EQ(label.GetTransform().LocalScale().x, 1.0f);
}

TEST(DragHintTest, TheHandSweepsBothWaysAndLoops) {
    DragHint hint;
    hint.sweep = 200.0f;
    hint.period = 2.0f;
    EXPECT_NEAR(hint.HandOffset(0.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(hint.HandOffset(0.5f), 200.0f, 1e-3f);
    EXPECT_NEAR(hint.HandOffset(1.5f), -200.0f, 1e-3f);
    EXPECT_NEAR(hint.HandOffset(2.5f), hint.HandOffset(0.5f), 1e-3f);
    EXPECT_EQ(hint.HandOffset(NAN), 0.0f);
    hint.period = 0.0f;
    EXPECT_EQ(hint.HandOffset(1.0f), 0.0f);
}

}  // namespace
}  // namespace pindrow
