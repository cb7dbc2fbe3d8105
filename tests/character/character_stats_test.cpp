// The look record: state from flags and flags from state, and the hair colour read-through.
#include <gtest/gtest.h>

#include "character/character_stats.h"

namespace pindrow::testing {
namespace {

using State = CharacterStats::CharacterState;

// One combination of the three flags and its state. The eight rows cover the full set, so one loop
// can check both directions.
struct Row {
    bool man, muscle, saya;
    State state;
};

constexpr Row kRows[] = {
    {true, false, false, State::ManNoMuscle},      {true, false, true, State::ManNoMuscleSaya},
    {true, true, false, State::ManMuscle},         {true, true, true, State::ManMuscleSaya},
    {false, true, false, State::WomanMuscle},      {false, true, true, State::WomanMuscleSaya},
    {false, false, false, State::WomanNoMuscle},   {false, false, true, State::WomanNoMuscleSaya},
};

TEST(CharacterStatsTest, StateValuesAreFixed) {
    // The rig and the transition test run through the states as the numbers 0 to 7, so the values
    // must stay without gaps. The women start at 4 with the muscular body.
    EXPECT_EQ(static_cast<int>(State::ManNoMuscle), 0);
    EXPECT_EQ(static_cast<int>(State::WomanMuscle), 4);
    EXPECT_EQ(static_cast<int>(State::WomanNoMuscleSaya), 7);
    EXPECT_EQ(static_cast<int>(HairType::LesbianHair), 2);
}

// A row is checked with two separate records: s goes from flags to state through CheckStats, u
// from state to flags through UpdateStats.
TEST(CharacterStatsTest, CheckAndUpdateFollowTheTableBothWaysAndTouchNothingElse) {
    auto material = std::make_shared<Material>();
    for (const Row& row : kRows) {
        SCOPED_TRACE(static_cast<int>(row.state));
        CharacterStats s;
        s.man = row.man;
        s.muscle = row.muscle;
        s.saya = row.saya;
        s.heels = true;
        s.hairType = HairType::ShortHair;
        s.hairColMat = material;
        s.SetHairColor({0.1f, 0.2f, 0.3f, 0.4f});
        CharacterStats::CheckStats(s);
        EXPECT_EQ(s.characterState, row.state);

        CharacterStats u;
        // Starts with the three flags opposite to the row, so a flag that UpdateStats left
        // unwritten would fail the checks below.
        u.man = !row.man;
        u.muscle = !row.muscle;
        u.saya = !row.saya;
        u.heels = true;
        u.hairType = HairType::LesbianHair;
        u.SetHairColor({0.1f, 0.2f, 0.3f, 0.4f});
        CharacterStats::UpdateStats(row.state, u);
        EXPECT_EQ(u.man, row.man);
        EXPECT_EQ(u.muscle, row.muscle);
        EXPECT_EQ(u.saya, row.saya);
        EXPECT_EQ(u.characterState, row.state);
        EXPECT_TRUE(u.heels);
        EXPECT_EQ(u.hairType, HairType::LesbianHair);
        EXPECT_EQ(u.CachedHairColor(), Color(0.1f, 0.2f, 0.3f, 0.4f));
        EXPECT_TRUE(s.heels);
        EXPECT_EQ(s.hairType, HairType::ShortHair);
        // Compares the pointers, so the record must still share the same material and not hold a
        // copy.
        EXPECT_EQ(s.hairColMat, material);
    }
}

TEST(CharacterStatsTest, UpdateWithAValueOutsideTheStatesOnlyStoresIt) {
    CharacterStats s;
    s.man = false;
    s.muscle = true;
    s.saya = true;
    // The flags keep their mixed values, so after this call the stored 9 and the flags no longer
    // describe the same look.
    CharacterStats::UpdateStats(static_cast<State>(9), s);
    EXPECT_FALSE(s.man);
    EXPECT_TRUE(s.muscle);
    EXPECT_TRUE(s.saya);
    EXPECT_EQ(static_cast<int>(s.characterState), 9);
}

TEST(CharacterStatsTest, HairColourIsReadFromTheMaterialEveryTime) {
    const int baseColor = Material::PropertyId("_BaseColor");
    CharacterStats s;
    s.hairColMat = std::make_shared<Material>();
    s.hairColMat->SetColor(baseColor, {1.0f, 0.45f, 0.75f, 1.0f});
    // Writes the cache and leaves the material pink, so the two readers give different colours
    // until HairColor is called.
    s.SetHairColor({0.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_EQ(s.CachedHairColor(), Color(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(s.HairColor(), Color(1.0f, 0.45f, 0.75f, 1.0f));
    s.hairColMat->SetColor(baseColor, {0.2f, 0.8f, 0.35f, 1.0f});
    EXPECT_EQ(s.HairColor(), Color(0.2f, 0.8f, 0.35f, 1.0f));
    // The cache has followed because HairColor stores what it reads from the material; without the
    // call before it, the old colour would still be here.
    EXPECT_EQ(s.CachedHairColor(), Color(0.2f, 0.8f, 0.35f, 1.0f));
}

TEST(CharacterStatsTest, HairColourWithoutAMaterialIsTheLastCachedColour) {
    CharacterStats s;
    s.SetHairColor({0.3f, 0.3f, 0.3f, 1.0f});
    // With no material to read, HairColor falls back on the value SetHairColor stored.
    EXPECT_EQ(s.HairColor(), Color(0.3f, 0.3f, 0.3f, 1.0f));
}

}  // namespace
}  // namespace pindrow::testing
