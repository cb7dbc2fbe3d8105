// The run-out builder: steps per rise, the layout of a fixed-gap run-out against a replay of the
// scene's random draws, short runs, the value caps, and the refusal of gaps that never end.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "ending_fixture.h"
#include "platform/core/random.h"

namespace pindrow::testing {
namespace {

// Checks the run-out that LevelEnding builds under itself as children when its object is
// activated. Tuning and seed must therefore be set while the builder is still inactive. The
// rounding of steps per rise is tested alone first, since it sets how fast the cap on step values
// grows. One test then replays the builder's random draws from a second source with the same seed,
// which makes the order of those draws part of what is fixed here. The rest read the children and
// the log for short, capped and refused run-outs.
struct StepsPerRiseCase {
    float maxZ, minDz, maxDz;
    int32_t maxMultipl;
    int32_t expected;
};

class StepsPerRise : public ::testing::TestWithParam<StepsPerRiseCase> {};

TEST_P(StepsPerRise, RoundsTheSinglePrecisionQuotientHalfToEven) {
    const StepsPerRiseCase c = GetParam();
    EXPECT_EQ(LevelEnding::StepsPerRise(c.maxZ, c.minDz, c.maxDz, c.maxMultipl), c.expected);
}

// The quotient is maxZ / (2 · (minDz + maxDz) · maxMultipl): 500 with gaps of 5 and a maximum of
// 10 gives 500 / 200 = 2.5, a tie that goes to the even 2. In double the two 0.1 rows would round
// to 5 and 3 instead of 4. NaN falls back to 1, and a quotient too large for the type stops at its
// maximum.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepsPerRise,
    ::testing::Values(StepsPerRiseCase{100, 10, 10, 10, 1},   // 0.25 → 0 → at least 1
                      StepsPerRiseCase{10, 5, 5, 1, 1},       // 0.5 → 0 (even) → 1
                      StepsPerRiseCase{500, 5, 5, 10, 2},     // 2.5 → 2
                      StepsPerRiseCase{700, 5, 5, 10, 4},     // 3.5 → 4
                      StepsPerRiseCase{300, 10, 10, 1, 8},    // 7.5 → 8
                      StepsPerRiseCase{1000, 8, 12, 10, 2},   // 2.5 → 2
                      StepsPerRiseCase{620, 10, 10, 10, 2},   // 1.55 → 2
                      // Exactly 4.5 and 3.5 in float, but 4.50000011 and 3.49999989 in double.
                      StepsPerRiseCase{1.8f, 0.1f, 0.1f, 1, 4}, StepsPerRiseCase{1.4f, 0.1f, 0.1f, 1, 4},
                      StepsPerRiseCase{std::numeric_limits<float>::quiet_NaN(), 5, 5, 10, 1},
                      StepsPerRiseCase{3e38f, 1e-30f, 1e-30f, 1, std::numeric_limits<int32_t>::max()}));

struct Built {
    std::vector<GameObject*> steps;     // in build order, the final one last
    std::vector<GameObject*> diamonds;  // in build order
};

// Sorts the children by whether they carry a LevelEndingMultipl. Both lists keep the child order,
// which the tests take as the build order.
Built Children(GameObject& builder) {
    Built b;
    for (GameObject* child : builder.Children()) {
        (child->GetComponent<LevelEndingMultipl>() ? b.steps : b.diamonds).push_back(child);
    }
    return b;
}

TEST_F(EndingTest, FixedGapRunOutMatchesTheDrawsInOrder) {
    LevelEnding& e = Builder(10, 10, 100);
    // Seeded before the activation, because the activation makes the draws.
    scene.random.Seed(77);
    e.GetObject().SetActive(true);

    // Replays the draws: per ordinary step gap, side, value, diamond lane; then the final gap.
    Random replay(77);
    const Built b = Children(e.GetObject());
    // z starts at 20 and grows by 10 while it is below 100, so ordinary steps stand at 30 to 100:
    // 8 of them with two diamonds each, then the final step.
    ASSERT_EQ(b.steps.size(), 9u);
    ASSERT_EQ(b.diamonds.size(), 16u);
    int cap = 1;
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        GameObject& step = *b.steps[static_cast<std::size_t>(k)];
        const LevelEndingMultipl& m = *step.GetComponent<LevelEndingMultipl>();
        // The range holds a single value, but the call stays so that the replay makes the same
        // requests in the same order as the builder.
        EXPECT_EQ(replay.Float(10, 10), 10.0f);
        ++cap;  // p = 1: the cap rises with every step
        // Sides alternate, beginning on the negative one, and each keeps at least 3 units from the
        // middle.
        const float x = k % 2 == 0 ? replay.Float(-7, -3) : replay.Float(3, 7);
        // The upper bound is exclusive: the first step has cap 2 and can only get 1, the eighth
        // has cap 9 and gets at most 8. Limiting it to 10 keeps the top value for the final step.
        const int v = replay.Int(1, std::min(cap, 10));
        const float xd = replay.Float(-3, 3);
        const float z = 30.0f + 10.0f * static_cast<float>(k);

        EXPECT_EQ(step.GetTransform().LocalPosition(), glm::vec3(x, 0, z));
        EXPECT_EQ(k % 2 == 0, x < 0);
        EXPECT_EQ(m.multiPl, v);
        EXPECT_LT(v, cap);
        EXPECT_EQ(m.text->GetText(), "x" + std::to_string(v));
        // Higher values stand on smaller steps: 6.7 across for x1, 4.6 for x8.
        const float size = 7.0f - 0.3f * static_cast<float>(v);
        EXPECT_NEAR(step.GetTransform().LocalScale().x, size, 1e-5f);
        EXPECT_NEAR(step.GetTransform().LocalScale().y, 0.1f, 1e-7f);
        EXPECT_NEAR(step.GetTransform().LocalScale().z, size, 1e-5f);
        EXPECT_EQ(step.GetComponent<MeshRenderer>()->GetMaterial().BaseColor(),
                  e.colors[static_cast<std::size_t>(LevelEnding::ColorIndex(v, 1, e.colors.size()))]);
        EXPECT_TRUE(step.ActiveInHierarchy());
        EXPECT_FALSE(m.hit);
        // Two diamonds in the lane before the step, at z − 5 and z − 3.
        EXPECT_EQ(b.diamonds[static_cast<std::size_t>(2 * k)]->GetTransform().LocalPosition(), glm::vec3(xd, 0, z - 5));
        EXPECT_EQ(b.diamonds[static_cast<std::size_t>(2 * k + 1)]->GetTransform().LocalPosition(),
                  glm::vec3(xd, 0, z - 3));
    }
    // The final step draws a gap and nothing else; its place in the middle and its value are
    // fixed. A further draw would upset the comparison of the two sources below.
    EXPECT_EQ(replay.Float(10, 10), 10.0f);

    GameObject& last = *b.steps.back();
    const LevelEndingMultipl& final = *last.GetComponent<LevelEndingMultipl>();
    EXPECT_EQ(last.GetTransform().LocalPosition(), glm::vec3(0, 0, 110));
    EXPECT_EQ(last.GetTransform().LocalScale(), glm::vec3(15, 0.1f, 15));
    EXPECT_EQ(final.multiPl, 10);
    EXPECT_EQ(final.text->GetText(), "x10");
    EXPECT_EQ(last.GetComponent<MeshRenderer>()->GetMaterial().BaseColor(), e.colors.back());
    // Each step got its own material instance; the template's asset is untouched.
    EXPECT_EQ(e.levelEndingMultipl->GetComponent<MeshRenderer>()->SharedMaterial()->BaseColor(), Color(1.0f));
    // The draws stay in step with the scene's source: nothing else drew.
    EXPECT_EQ(scene.random.Next(), replay.Next());

    // Enabling again builds a second run-out beside the first: nothing is cleared.
    e.GetObject().SetActive(false);
    e.GetObject().SetActive(true);
    EXPECT_EQ(e.GetObject().ChildCount(), 2 * (9 + 16));
}

class ShortRunOut : public EndingTest, public ::testing::WithParamInterface<float> {};

// No ordinary step fits when maxZ is not above the starting z of 20. The final step still takes
// one gap of 4 to 6, hence z between 24 and 26.
TEST_P(ShortRunOut, IsTheFinalStepAlone) {
    LevelEnding& e = Builder(4, 6, GetParam());
    e.GetObject().SetActive(true);
    ASSERT_EQ(e.GetObject().ChildCount(), 1);
    GameObject& last = e.GetObject().Child(0);
    const glm::vec3 p = last.GetTransform().LocalPosition();
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_GE(p.z, 24.0f);
    EXPECT_LE(p.z, 26.0f);
    EXPECT_EQ(last.GetComponent<LevelEndingMultipl>()->multiPl, 10);
    EXPECT_EQ(last.GetComponent<LevelEndingMultipl>()->text->GetText(), "x10");
}

// 20 is the edge case, as z must be below maxZ for an ordinary step. Zero and negative lengths are
// valid short runs, not refused tuning.
INSTANTIATE_TEST_SUITE_P(MaxZ, ShortRunOut, ::testing::Values(20.0f, 5.0f, 0.0f, -3.0f));

struct CapCase {
    float maxZ;  // gaps of 5: p = maxZ / 200 rounded
    int32_t p;
};

class ValueCaps : public EndingTest, public ::testing::WithParamInterface<CapCase> {};

// With p = 2 the caps run 1, 2, 2, 3. As the cap itself is excluded, the first three steps (2p −
// 1) can only be 1, and the fourth is the first that may be 2.
TEST_P(ValueCaps, FirstTwoPMinusOneStepsAreOnesAndTheCapRisesEveryPSteps) {
    const CapCase c = GetParam();
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        // Each seed gets its own builder in the same scene, so only that builder's children are
        // read below.
        LevelEnding& e = Builder(5, 5, c.maxZ);
        ASSERT_EQ(LevelEnding::StepsPerRise(e.maxZ, e.minDz, e.maxDz, e.maxMultipl), c.p);
        scene.random.Seed(seed);
        e.GetObject().SetActive(true);
        std::vector<int32_t> values;
        for (GameObject* child : e.GetObject().Children()) {
            if (auto* m = child->GetComponent<LevelEndingMultipl>()) values.push_back(m->multiPl);
        }
        values.pop_back();  // the final step
        // Step 2p − 1, counted from 0, is the first that can exceed 1, so at least 2p steps are
        // needed for the check after the loop to mean anything.
        ASSERT_GE(values.size(), static_cast<std::size_t>(2 * c.p));
        bool sawAboveOne = false;
        for (std::size_t k = 0; k < values.size(); ++k) {
            // k + 1 because the cap is raised before the step's value is drawn.
            const int32_t capNow = 1 + static_cast<int32_t>(k + 1) / c.p;
            if (k < static_cast<std::size_t>(2 * c.p - 1)) {
                EXPECT_EQ(values[k], 1) << "step " << k;
            }
            EXPECT_GE(values[k], 1);
            // While the cap is still 1 the range is empty and the value is 1, hence the max.
            EXPECT_LE(values[k], std::max(1, capNow - 1)) << "step " << k;
            EXPECT_LT(values[k], 10);
            sawAboveOne = sawAboveOne || values[k] > 1;
        }
        // Guards against a builder that gives 1 everywhere, which would pass all the bounds above.
        EXPECT_TRUE(sawAboveOne);
    }
}

// 100 / 200 = 0.5 rounds to the even 0 and is lifted to 1; 400 and 600 give 2 and 3 exactly.
INSTANTIATE_TEST_SUITE_P(P, ValueCaps, ::testing::Values(CapCase{100, 1}, CapCase{400, 2}, CapCase{600, 3}));

struct BadTuning {
    float minDz, maxDz, maxZ;
};

class RefusedRunOut : public EndingTest, public ::testing::WithParamInterface<BadTuning> {};

TEST_P(RefusedRunOut, LogsOneErrorNamingTheObjectAndBuildsNothing) {
    const BadTuning c = GetParam();
    LevelEnding& e = Builder(c.minDz, c.maxDz, c.maxZ);
    e.GetObject().SetActive(true);
    EXPECT_EQ(e.GetObject().ChildCount(), 0);
    EXPECT_EQ(scene.log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(ExpectLogged("LevelEnding on 'RunOut'", LogLevel::Error));
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// A usable average is not enough: 0 to 10 is refused because a gap of 0 is possible. NaN has its
// own rows since ordered comparisons with it are false, and an infinite maxZ would never be
// reached.
INSTANTIATE_TEST_SUITE_P(Gaps, RefusedRunOut,
                         ::testing::Values(BadTuning{0, 0, 100}, BadTuning{0, 10, 100}, BadTuning{-2, 5, 100},
                                           BadTuning{-5, -1, 100}, BadTuning{6, 4, 100}, BadTuning{kNaN, 5, 100},
                                           BadTuning{5, kInf, 100}, BadTuning{5, 5, kInf}, BadTuning{5, 5, kNaN}));

TEST_F(EndingTest, RunOutWithoutColoursOrStepTemplateIsRefused) {
    LevelEnding& noColours = Builder(10, 10, 100);
    noColours.colors.clear();
    noColours.GetObject().SetActive(true);
    EXPECT_TRUE(ExpectLogged("colors needs at least one entry", LogLevel::Error));

    LevelEnding& noStep = Builder(10, 10, 100);
    noStep.levelEndingMultipl.Reset();
    noStep.GetObject().SetActive(true);
    EXPECT_TRUE(ExpectLogged("levelEndingMultipl", LogLevel::Error));
    // Neither count can be negative, so a sum of 0 means both builders stayed empty.
    EXPECT_EQ(noColours.GetObject().ChildCount() + noStep.GetObject().ChildCount(), 0);
}

TEST_F(EndingTest, GapsTooSmallToMoveZStopTheRunOutWithAnError) {
    // At z = 20 a gap of 1e-7 is below half a float step: z would never grow.
    LevelEnding& e = Builder(1e-7f, 1e-7f, 100);
    e.GetObject().SetActive(true);
    EXPECT_TRUE(ExpectLogged("no longer moves z = 20", LogLevel::Error));
    // This gap is positive and finite, so it is caught while building rather than refused
    // beforehand. That is why the final step still stands, unlike in the refused cases.
    ASSERT_EQ(e.GetObject().ChildCount(), 1);
    EXPECT_EQ(e.GetObject().Child(0).GetComponent<LevelEndingMultipl>()->multiPl, 10);
}

}  // namespace
}  // namespace pindrow::testing
