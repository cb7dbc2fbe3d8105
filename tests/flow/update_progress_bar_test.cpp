// UpdateProgressBar: the fill toward the goal marker, the preparation and the 0.5 s search.
#include <gtest/gtest.h>

#include "flow/game_manager.h"
#include "flow/update_progress_bar.h"
#include "platform/core/scene.h"
#include "scene_fixture.h"

namespace pindrow::testing {
namespace {

// The fixture sets up a runner, a fill image and an UpdateProgressBar between them, with the game
// marked as playing. Tests place a tagged goal, raise the preparation event or let time pass until
// the bar finds the goal, then move the runner along z and read the fill after a frame. The
// distance measured when the goal is found is the scale for all later fills.
class ProgressBarTest : public SceneTest {
protected:
    ProgressBarTest() {
        manager = &scene.CreateObject("game").AddComponent<GameManager>();
        runner = &scene.CreateObject("runner");
        bar = &scene.CreateObject("bar").AddComponent<Image>();
        GameObject& o = scene.CreateObject("progress");
        // The runner and the image are assigned before activation, so the component does not start
        // with them unset.
        o.SetActive(false);
        progress = &o.AddComponent<UpdateProgressBar>();
        progress->playerCharacter = runner;
        progress->progressFillbar = bar;
        o.SetActive(true);
        // Runs the starts first. Clearing gameOver by hand afterwards puts the game into play
        // without going through StartGame.
        Frames(1);
        manager->gameOver = false;  // playing
    }
    GameObject& Goal(float z) {
        GameObject& g = scene.CreateObject("goal");
        // The bar finds its goal by this tag. The object's name plays no part.
        g.SetTag("Meta");
        g.GetTransform().SetPosition({0, 0, z});
        return g;
    }
    void At(float z) { runner->GetTransform().SetPosition({0, 0, z}); }

    GameManager* manager = nullptr;
    GameObject* runner = nullptr;
    Image* bar = nullptr;
    UpdateProgressBar* progress = nullptr;
};

TEST_F(ProgressBarTest, FillsTowardTheGoalFoundAtPreparation) {
    Goal(200);
    GameManager::OnPrepareLevel.Raise();
    EXPECT_FLOAT_EQ(progress->startDistance, 200.0f);
    struct Case {
        float z, fill;
    };
    // A quarter of the way to the goal fills a quarter of the bar: 1 - (200 - 50) / 200.
    for (Case c : {Case{0, 0}, Case{50, 0.25f}, Case{150, 0.75f}, Case{200, 1}, Case{250, 1}, Case{-30, 0}}) {
        At(c.z);
        Frames(1);
        EXPECT_FLOAT_EQ(bar->FillAmount(), c.fill) << "at z " << c.z;
    }
}

TEST_F(ProgressBarTest, StandsStillWhileTheGameIsOver) {
    Goal(200);
    GameManager::OnPrepareLevel.Raise();
    manager->gameOver = true;
    // Halfway to the goal, which would fill 0.5 if the bar were still updating.
    At(100);
    Frames(1);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f);
}

TEST_F(ProgressBarTest, WithoutMarkerSearchesEveryHalfSecondOfPlayAndResetsTheFill) {
    // A leftover fill, to show that the preparation empties the bar even when it finds no goal.
    bar->SetFillAmount(0.4f);
    GameManager::OnPrepareLevel.Raise();
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f);
    EXPECT_TRUE(progress->meta.IsEmpty());

    GameObject& goal = Goal(100);  // appears after the preparation
    bar->SetFillAmount(0.3f);
    // 0.125 is exact in binary, so four frames add up to exactly 0.5 without rounding. That makes
    // the test able to tell "over" from "at least".
    Frames(4, 0.125f);  // exactly 0.5 s of play: not over the interval yet
    EXPECT_TRUE(progress->meta.IsEmpty());
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.3f);
    Frames(1, 0.125f);  // 0.625 s: search
    EXPECT_TRUE(progress->meta.Refers(&goal));
    EXPECT_FLOAT_EQ(progress->m_timer, 0.0f);
    // The frame that finds the goal restarts the timer and empties the bar. Filling resumes in the
    // next frame: 1 - (100 - 50) / 100 = 0.5.
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f);
    At(50);
    Frames(1);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.5f);
}

TEST_F(ProgressBarTest, MarkerOfTheDestroyedLevelIsReplacedBySearching) {
    GameObject& old = Goal(200);
    GameManager::OnPrepareLevel.Raise();
    // Destruction waits for the end of the frame, so the old goal is still the bar's marker when
    // the new one is created.
    scene.Destroy(old);  // the previous level goes at the end of the frame
    Goal(300);
    Frames(1, 0.1f);
    EXPECT_FALSE(progress->meta.Alive());
    // Six more frames of 0.1 s are enough to pass the 0.5 s interval. The start distance of 300
    // then proves that the new goal was measured, not just referenced.
    Frames(6, 0.1f);
    ASSERT_TRUE(progress->meta.Alive());
    EXPECT_FLOAT_EQ(progress->startDistance, 300.0f);
}

TEST_F(ProgressBarTest, GoalAtZeroKeepsTheBarEmptyUntilPassed) {
    // The runner also stands at 0, so the start distance is 0 and a plain ratio would divide by
    // zero. The bar is expected to jump from empty to full instead.
    Goal(0);
    GameManager::OnPrepareLevel.Raise();
    At(-1);
    Frames(1);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f);
    At(1);
    Frames(1);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);
}

TEST_F(ProgressBarTest, MeasuresItsOwnObjectWhenNoneIsSet) {
    GameObject& o = scene.CreateObject("self measured");
    UpdateProgressBar& own = o.AddComponent<UpdateProgressBar>();
    Frames(1);
    // The character was left unset, and after the first frame the component refers to the object
    // it sits on.
    EXPECT_TRUE(own.playerCharacter.Refers(&o));
}

}  // namespace
}  // namespace pindrow::testing
