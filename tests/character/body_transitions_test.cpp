// The transition table, checked against what each change means for the three body flags: a
// change applies exactly when it alters its flag, and then leads to the state of the new flags.
#include <gtest/gtest.h>

#include "character/body_transitions.h"

namespace pindrow::testing {
namespace {

using State = CharacterStats::CharacterState;

// Takes the expected result from the flags UpdateStats writes for a state, so the table is checked
// by meaning and not against a second copy of itself. For ManNoMuscle the flags are man, no
// muscle, no saya: GrowMuscle applies and must give StateOf(true, true, false), while LoseMuscle
// must give no value.
TEST(BodyTransitionsTest, EveryCellChangesExactlyItsOwnFlag) {
    for (int s = 0; s < 8; ++s) {
        CharacterStats flags;
        CharacterStats::UpdateStats(static_cast<State>(s), flags);
        struct Case {
            BodyChange change;
            bool applies;
            bool man, muscle, saya;
        };
        const Case cases[] = {
            {BodyChange::GrowMuscle, !flags.muscle, flags.man, true, flags.saya},
            {BodyChange::LoseMuscle, flags.muscle, flags.man, false, flags.saya},
            {BodyChange::ActivateSaya, !flags.saya, flags.man, flags.muscle, true},
            {BodyChange::DisableSaya, flags.saya, flags.man, flags.muscle, false},
            {BodyChange::ToMan, !flags.man, true, flags.muscle, flags.saya},
            {BodyChange::ToWoman, flags.man, false, flags.muscle, flags.saya},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "state " << s << " change " << static_cast<int>(c.change));
            auto to = BodyTransition(static_cast<State>(s), c.change);
            // Stops the test at the first wrong cell, whose state and change the trace names.
            ASSERT_EQ(to.has_value(), c.applies);
            if (to) {
                EXPECT_EQ(*to, StateOf(c.man, c.muscle, c.saya));
            }
        }
    }
}

// Adding 4 to a man's state value does not give the matching woman: ManNoMuscle is 0, but 4 is
// WomanMuscle. A table built on such an offset would fail here.
TEST(BodyTransitionsTest, WomanStatesRunMuscularFirst) {
    EXPECT_EQ(BodyTransition(State::ManNoMuscle, BodyChange::ToWoman), State::WomanNoMuscle);
    EXPECT_EQ(BodyTransition(State::WomanNoMuscle, BodyChange::GrowMuscle), State::WomanMuscle);
    EXPECT_EQ(BodyTransition(State::WomanMuscleSaya, BodyChange::ToMan), State::ManMuscleSaya);
}

TEST(BodyTransitionsTest, AStateOutsideTheEightSwitchesNothing) {
    // 9 lies past the last state value and -1 before the first, so both ends of the range are
    // covered.
    EXPECT_FALSE(BodyTransition(static_cast<State>(9), BodyChange::GrowMuscle));
    EXPECT_FALSE(BodyTransition(static_cast<State>(-1), BodyChange::ToMan));
}

}  // namespace
}  // namespace pindrow::testing
