// The meter's arithmetic: judgement, colour tolerance, easing, gradient, text index (halves to
// even), speed value and meter height.
#include <gtest/gtest.h>

#include <vector>

#include "character/meter_rules.h"

namespace pindrow::testing {
namespace {

// The tests call the meter's free functions with hand-computed values; no scene or frame loop is
// needed. Looks are built in memory and compared attribute by attribute, and the other functions
// take plain numbers or colours. Most checks are tables, so a new rule is usually a new row.
const int kBaseColor = Material::PropertyId("_BaseColor");

// Each call makes its own material. If two looks shared one, recolouring the current hair would
// recolour the target too. The other attributes keep their defaults, so two fresh looks differ in
// hair at most.
CharacterStats Look(Color hair) {
    CharacterStats s;
    s.hairColMat = std::make_shared<Material>();
    s.hairColMat->SetColor(kBaseColor, hair);
    return s;
}

TEST(MeterRulesTest, JudgementCountsSixAttributes) {
    // Each row flips the first `differ` attributes of the current look away from the target.
    const float expected[] = {1.0f, 5.0f / 6.0f, 4.0f / 6.0f, 0.5f, 2.0f / 6.0f, 1.0f / 6.0f, 0.0f};
    for (int differ = 0; differ <= 6; ++differ) {
        SCOPED_TRACE(differ);
        CharacterStats target = Look({1.0f, 0.45f, 0.75f, 1.0f});
        CharacterStats current = Look({1.0f, 0.45f, 0.75f, 1.0f});
        // The conditions add up: with differ at 3, body, hair type and muscle are all changed,
        // which leaves 3 matches of 6 and a judgement of 0.5.
        if (differ > 0) current.man = !target.man;
        // This counts as a difference only while the default hair type is something other than
        // ShortHair.
        if (differ > 1) current.hairType = HairType::ShortHair;
        if (differ > 2) current.muscle = !target.muscle;
        if (differ > 3) current.saya = !target.saya;
        if (differ > 4) current.heels = !target.heels;
        if (differ > 5) current.hairColMat->SetColor(kBaseColor, {0.25f, 0.55f, 1.0f, 1.0f});
        const int matches = meter::CountMatches(target, current);
        EXPECT_EQ(matches, 6 - differ);
        EXPECT_NEAR(meter::Judgement(matches), expected[differ], 1e-6f);
    }
    EXPECT_EQ(meter::Judgement(6), 1.0f);
    EXPECT_EQ(meter::Judgement(3), 0.5f);
    // Five matches give about 0.833 and four about 0.667, so these bounds keep each result on its
    // side of 0.85 and 0.6.
    EXPECT_LT(meter::Judgement(5), 0.85f);
    EXPECT_GT(meter::Judgement(4), 0.6f);
}

TEST(MeterRulesTest, BodyStateTakesNoPartInTheJudgement) {
    CharacterStats target = Look({0, 0, 0, 1});
    CharacterStats current = Look({0, 0, 0, 1});
    current.characterState = CharacterStats::CharacterState::WomanMuscleSaya;
    EXPECT_EQ(meter::CountMatches(target, current), 6);
}

TEST(MeterRulesTest, HairColoursMatchWithinToleranceOnRedGreenBlueOnly) {
    struct Case {
        Color a, b;
        bool same;
    };
    // The first row differs by 0.09, 0.09 and 0.05, all under the tolerance. The last three each
    // move a single channel, red, green, then blue, so no channel can be left out of the
    // comparison.
    const Case cases[] = {
        {{0.5f, 0.5f, 0.5f, 1.0f}, {0.59f, 0.41f, 0.55f, 1.0f}, true},
        {{0.5f, 0.5f, 0.5f, 1.0f}, {0.5f, 0.5f, 0.5f, 0.0f}, true},   // alpha ignored
        {{0.0f, 0.0f, 0.0f, 1.0f}, {0.1f, 0.0f, 0.0f, 1.0f}, false},  // exactly 0.1 differs
        {{0.2f, 0.5f, 0.5f, 1.0f}, {0.2f, 0.61f, 0.5f, 1.0f}, false},
        {{0.2f, 0.5f, 0.5f, 1.0f}, {0.2f, 0.5f, 0.38f, 1.0f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(meter::SameHairColour(c.a, c.b), c.same) << c.b.r << " " << c.b.g << " " << c.b.b << " " << c.b.a;
    }
}

TEST(MeterRulesTest, EaseClosesTwiceTheFrameTimeOfTheGap) {
    EXPECT_NEAR(meter::Ease(0.0f, 1.0f, 1.0f / 60.0f), 1.0f / 30.0f, 1e-6f);
    // The share closed is 2 * 0.1 = 0.2 of a gap of -0.3, so 0.5 goes down to 0.44.
    EXPECT_NEAR(meter::Ease(0.5f, 0.2f, 0.1f), 0.44f, 1e-6f);
    EXPECT_EQ(meter::Ease(0.3f, 0.9f, 0.75f), 0.9f);  // t clamped to 1
}

TEST(MeterRulesTest, GradientInterpolatesBetweenNeighbours) {
    const std::vector<Color> five = {
        {0.9f, 0.2f, 0.2f, 0.5f}, {1.0f, 0.55f, 0.1f, 1.0f}, {1.0f, 0.85f, 0.2f, 0.2f},
        {0.55f, 0.9f, 0.3f, 1.0f}, {0.2f, 0.8f, 0.35f, 0.7f},
    };
    EXPECT_EQ(meter::Gradient(five, 0.5f), five[2]);
    EXPECT_EQ(meter::Gradient(five, 1.0f), five[4]);
    EXPECT_EQ(meter::Gradient(five, 0.0f), five[0]);
    // Five colours span four gaps: 0.125 * 4 = 0.5, midway from index 0 to 1, so red is (0.9 +
    // 1.0) / 2.
    const Color mid = meter::Gradient(five, 0.125f);  // halfway between the first two, alpha too
    EXPECT_NEAR(mid.r, 0.95f, 1e-6f);
    EXPECT_NEAR(mid.a, 0.75f, 1e-6f);
    const std::vector<Color> one = {{0.3f, 0.4f, 0.5f, 1.0f}};
    EXPECT_EQ(meter::Gradient(one, 0.0f), one[0]);
    EXPECT_EQ(meter::Gradient(one, 0.7f), one[0]);
    EXPECT_EQ(meter::Gradient(one, 1.0f), one[0]);
}

TEST(MeterRulesTest, TextIndexRoundsHalvesToEven) {
    struct Case {
        float p;
        int count, index;
    };
    // The index is p * (count - 1), rounded and kept in range: 0.625 * 4 = 2.5 gives 2, 0.875 * 4
    // = 3.5 gives 4, and 1.5 * 4 = 6 is held at 4.
    const Case cases[] = {
        {0.625f, 5, 2}, {0.875f, 5, 4}, {0.125f, 5, 0}, {0.375f, 5, 2}, {0.0f, 5, 0}, {1.0f, 5, 4},
        {0.6f, 5, 2},   {0.7f, 6, 4},   {0.5f, 1, 0},   {1.0f, 1, 0},   {1.5f, 5, 4}, {-0.5f, 5, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(meter::TextIndex(c.p, c.count), c.index) << c.p << " of " << c.count;
    // With no texts there is no valid index, so callers get -1.
    EXPECT_EQ(meter::TextIndex(0.5f, 0), -1);
    EXPECT_EQ(meter::RoundHalfEven(2.5f), 2.0f);
    EXPECT_EQ(meter::RoundHalfEven(3.5f), 4.0f);
    EXPECT_EQ(meter::RoundHalfEven(0.5f), 0.0f);
    EXPECT_EQ(meter::RoundHalfEven(2.51f), 3.0f);
}

TEST(MeterRulesTest, SpeedValueByLook) {
    struct Case {
        bool man, heels;
        float fill, speed;
    };
    // For a woman in heels the value jumps from 2.1 at a fill of 0.6 to 4.0 at 0.61. The last two
    // rows show the floor: a nearly empty meter still gives 0.1.
    const Case cases[] = {
        {true, true, 0.5f, 1.6f},   {true, false, 0.5f, 1.25f}, {false, true, 0.61f, 4.0f},
        {false, true, 0.6f, 2.1f},  {false, false, 0.9f, 3.15f}, {true, false, 0.0f, 0.1f},
        {false, true, 0.02f, 0.1f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(meter::SpeedValue(c.man, c.heels, c.fill), c.speed, 1e-6f) << c.man << c.heels << c.fill;
    }
}

TEST(MeterRulesTest, MeterHeightByBodyAndShoes) {
    struct Case {
        bool man, muscle, heels;
        float height;
    };
    // All eight combinations are listed because the parts don't simply add up: for a man muscle
    // adds 1 and heels 0.5, but both together add 2.
    const Case cases[] = {
        {true, true, false, 7.0f},   {true, true, true, 8.0f},   {true, false, false, 6.0f},
        {true, false, true, 6.5f},   {false, true, false, 6.5f}, {false, true, true, 7.0f},
        {false, false, false, 6.0f}, {false, false, true, 6.5f},
    };
    for (const Case& c : cases) EXPECT_EQ(meter::MeterHeight(c.man, c.muscle, c.heels), c.height);
}

}  // namespace
}  // namespace pindrow::testing
