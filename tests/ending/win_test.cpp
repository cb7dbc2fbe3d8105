// The win sequence: the finish line, the win page's groups of four and picture cycle, the flying
// reward diamonds with their real-time waits and the one save of their coins, and objects flown to
// a target.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ending/animate_to_corner.h"
#include "ending/level_win_page.h"
#include "ending/meta.h"
#include "ending/move_to_target.h"
#include "ending_fixture.h"
#include "platform/services/preferences_system.h"
#include "temp_folder.h"

namespace pindrow::testing {
namespace {

TEST_F(EndingTest, FinishLinePlaysItsEffectsAndWinsOnce) {
    GameManager& m = BuildManager();
    m.StartGame();
    GameObject& line = scene.CreateObject("Meta");
    line.SetActive(false);
    Meta& meta = line.AddComponent<Meta>();
    for (const char* name : {"Left", "Right"}) {
        meta.particles.emplace_back(scene.CreateObject(name, &line).AddComponent<ParticleSystem>(8));
    }
    line.SetActive(true);
    Frames(1);
    const int32_t level = player->level;

    meta.WinAnimation();
    EXPECT_TRUE(meta.particles[0]->IsPlaying());
    EXPECT_TRUE(meta.particles[1]->IsPlaying());
    EXPECT_TRUE(m.gameOver);
    EXPECT_EQ(player->level, level + 1);
    meta.WinAnimation();  // accepted by the manager only once per level
    EXPECT_EQ(player->level, level + 1);
}

struct PageCase {
    int32_t level;
    std::vector<float> fills;       // the four segments
    std::vector<bool> highlights;   // the four highlights
    int current, next;              // picture indices
};

class WinPage : public EndingTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(WinPage, ShowsTheLevelsPlaceInItsGroupAndItsPictures) {
    const PageCase c = GetParam();
    GameObject& page = scene.CreateObject("LevelWinCanvas");
    page.SetActive(false);
    LevelWinPage& w = page.AddComponent<LevelWinPage>();
    Player& p = scene.CreateObject("Player").AddComponent<Player>();
    w.player = p;
    w.levelText = scene.CreateObject("Level", &page).AddComponent<Text>();
    w.currentLevelImage = scene.CreateObject("Current", &page).AddComponent<Image>();
    w.nextLevelImage = scene.CreateObject("Next", &page).AddComponent<Image>();
    for (int i = 0; i < 4; ++i) {
        w.levelImages.push_back(Sprite::Texture("stage" + std::to_string(i)));
        Image& segment = scene.CreateObject("Segment" + std::to_string(i), &page).AddComponent<Image>();
        segment.SetFillAmount(0.5f);
        w.fillImages.emplace_back(segment);
        w.particles.emplace_back(scene.CreateObject("Glow" + std::to_string(i), &page));
    }
    p.level = c.level;
    page.SetActive(true);

    EXPECT_EQ(w.levelText->GetText(), "Level " + std::to_string(c.level));
    for (std::size_t n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(w.fillImages[n]->FillAmount(), c.fills[n]);
        EXPECT_EQ(w.particles[n]->ActiveSelf(), c.highlights[n]);
    }
    EXPECT_EQ(w.currentLevelImage->sprite.texture, "stage" + std::to_string(c.current));
    EXPECT_EQ(w.nextLevelImage->sprite.texture, "stage" + std::to_string(c.next));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, WinPage,
    ::testing::Values(PageCase{1, {0, 0, 0, 0}, {true, false, false, false}, 0, 1},
                      PageCase{4, {1, 1, 1, 0}, {false, false, false, true}, 0, 1},
                      PageCase{5, {0, 0, 0, 0}, {true, false, false, false}, 1, 2},
                      PageCase{12, {1, 1, 1, 0}, {false, false, false, true}, 2, 3},
                      PageCase{13, {0, 0, 0, 0}, {true, false, false, false}, 3, 0},
                      PageCase{17, {0, 0, 0, 0}, {true, false, false, false}, 0, 1},
                      // Level 0 (not reached in play): group 0, place 0, and its highlight stays hidden.
                      PageCase{0, {0, 0, 0, 0}, {false, false, false, false}, 3, 0}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(EndingTest, WinPageWithFewerHighlightsAndNoPicturesSkipsWhatIsMissing) {
    GameObject& page = scene.CreateObject("LevelWinCanvas");
    page.SetActive(false);
    LevelWinPage& w = page.AddComponent<LevelWinPage>();
    Player& p = scene.CreateObject("Player").AddComponent<Player>();
    p.level = 4;
    w.player = p;
    for (int i = 0; i < 4; ++i) w.fillImages.emplace_back(scene.CreateObject("Segment", &page).AddComponent<Image>());
    w.particles.emplace_back(scene.CreateObject("Glow", &page));
    page.SetActive(true);
    EXPECT_EQ(w.fillIndex, 3);
    EXPECT_EQ(w.fillImages[2]->FillAmount(), 1.0f);
    EXPECT_EQ(w.fillImages[3]->FillAmount(), 0.0f);
    EXPECT_FALSE(w.particles[0]->ActiveSelf());
}

class DiamondTest : public EndingTest {
protected:
    AnimateToCorner& Diamond(glm::vec3 meterAt) {
        GameObject& canvas = scene.CreateObject("WinCanvas");
        canvas.GetTransform().SetPosition({270, 480, 0});
        meterObject = &scene.CreateObject("CoinCounter", &canvas);
        meterObject->GetTransform().SetPosition(meterAt);
        GameObject& gem = scene.CreateObject("Diamond", &canvas);
        gem.SetActive(false);
        AnimateToCorner& a = gem.AddComponent<AnimateToCorner>();
        a.meter = *meterObject;
        return a;
    }
    // Frames until the diamond's burst (scale 30) began; returns how many were run.
    int UntilBurst(AnimateToCorner& a) {
        int n = 0;
        while (a.GetTransform().LocalScale().x == 0.0f && n < 1000) {
            Frames(1);
            ++n;
        }
        return n;
    }
    GameObject* meterObject = nullptr;
};

TEST_F(DiamondTest, PaysOnItsFirstFlightFrameWhenTheMeterIsAtItsX) {
    GameManager& m = BuildManager();
    m.StartGame();
    AnimateToCorner& a = Diamond({0, 0, 0});
    GameObject& gem = a.GetObject();
    gem.SetActive(true);
    EXPECT_EQ(gem.GetTransform().LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(gem.GetTransform().LocalPosition(), glm::vec3(0.0f));

    const int waited = UntilBurst(a);
    EXPECT_GE(waited, 29);  // half a second of 1/60 s frames
    EXPECT_LE(waited, 31);
    EXPECT_EQ(gem.GetTransform().LocalScale(), glm::vec3(30.0f));
    const glm::vec2 target = a.RandPos();
    EXPECT_GE(target.x, -400.0f);
    EXPECT_LT(target.x, 400.0f);
    Frames(26);  // the scatter, then into the second wait
    const glm::vec3 scattered = gem.GetTransform().Position();
    EXPECT_EQ(gem.GetTransform().LocalPosition().z, 0.0f);
    EXPECT_LT(glm::length(glm::vec2(gem.GetTransform().LocalPosition()) - target), 0.05f * glm::length(target) + 1.0f);

    // The meter moves to the diamond's x, far away in y: the first flight frame pays.
    meterObject->GetTransform().SetPosition({scattered.x, scattered.y - 300.0f, 0});
    int frames = 0;
    while (gem.ActiveSelf() && frames < 100) {
        const glm::vec3 before = gem.GetTransform().Position();
        Frames(1);
        ++frames;
        if (gem.ActiveSelf()) {
            EXPECT_EQ(gem.GetTransform().Position(), before) << "it moved and flew on";
        }
    }
    EXPECT_FALSE(gem.ActiveSelf());
    EXPECT_NE(gem.GetTransform().Position(), scattered);  // it made its one flight step
    EXPECT_GE(a.Speed(), 3);
    EXPECT_LT(a.Speed(), 10);
    EXPECT_EQ(m.currentLevelCoins, 1);
    Frames(300);
    EXPECT_EQ(m.currentLevelCoins, 1);
}

TEST_F(DiamondTest, HiddenBeforeArrivalPaysNothing) {
    GameManager& m = BuildManager();
    m.StartGame();
    AnimateToCorner& a = Diamond({5000, 5000, 0});
    a.GetObject().SetActive(true);
    UntilBurst(a);
    Frames(26 + 30 + 5);  // scatter, second wait, a few flight frames
    EXPECT_GT(a.Speed(), 0);
    a.GetObject().SetActive(false);
    Frames(400);
    EXPECT_EQ(m.currentLevelCoins, 0);
}

TEST_F(DiamondTest, FrozenTimeStillRunsTheWaitsAndTheFlightTimeoutPaysOnce) {
    GameManager& m = BuildManager();
    m.StartGame();
    AnimateToCorner& a = Diamond({5000, 0, 0});
    scene.time.timeScale = 0.0f;  // frame time 0: nothing moves, real-time waits still end
    a.GetObject().SetActive(true);
    const int waited = UntilBurst(a);
    EXPECT_GE(waited, 29);
    EXPECT_LE(waited, 31);
    // The rest of the 25 scatter frames (the first two steps share the burst's frame, as a wait for
    // the end of the frame resumes in the frame it was made in), half a second, 200 flight frames.
    int flown = 0;
    while (a.GetObject().ActiveSelf() && flown < 1000) {
        EXPECT_EQ(m.currentLevelCoins, 0);
        Frames(1);
        ++flown;
    }
    EXPECT_GE(flown, 23 + 29 + 199);
    EXPECT_LE(flown, 23 + 31 + 199);
    EXPECT_EQ(m.currentLevelCoins, 1);
    EXPECT_EQ(a.GetTransform().LocalPosition(), glm::vec3(0.0f));

    // Shown again, it starts over from scale 0 at the centre.
    a.GetObject().SetActive(true);
    EXPECT_EQ(a.GetTransform().LocalScale(), glm::vec3(0.0f));
    Frames(400);
    EXPECT_EQ(m.currentLevelCoins, 2);
}

// The diamonds pay after the level's save: the last one of the burst to land has the coins saved,
// once for the burst, not once per diamond.
TEST_F(DiamondTest, TheLastDiamondOfABurstToLandSavesTheCoinsOnce) {
    TempFolder folder;
    Preferences& store = scene.AddSystem<PreferencesSystem>(folder / "preferences.bin", scene.log).Store();
    GameManager& m = BuildManager();
    m.StartGame();
    m.LevelFinish(true, 1.0f);
    ASSERT_EQ(store.Get(Player::coinsKey, -1), 0);

    std::vector<AnimateToCorner*> burst;
    for (float x : {300.0f, -200.0f, 5000.0f}) burst.push_back(&Diamond({x, 0, 0}));  // the last one times out
    for (AnimateToCorner* d : burst) d->GetObject().SetActive(true);
    int landed = 0;
    for (int frame = 0; frame < 600 && landed < 3; ++frame) {
        Frames(1);
        landed = 0;
        for (AnimateToCorner* d : burst) landed += d->GetObject().ActiveSelf() ? 0 : 1;
        SCOPED_TRACE("frame " + std::to_string(frame) + ", landed " + std::to_string(landed));
        EXPECT_EQ(m.player->coins, landed);
        EXPECT_EQ(store.Get(Player::coinsKey, -1), landed == 3 ? 3 : 0) << "saved before the last diamond landed";
    }
    EXPECT_EQ(landed, 3);
    EXPECT_EQ(AnimateToCorner::Flying(), 0);
}

struct MoveCase {
    const char* name;
    bool withList;
};

class FlyToTarget : public EndingTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(FlyToTarget, MovesOnlyAfterMoveObjectAndHidesOnArrival) {
    GameObject& goal = scene.CreateObject("Goal");
    goal.GetTransform().SetPosition({10, 0, 0});
    GameObject& label = scene.CreateObject("Label");
    GameObject& o = scene.CreateObject("Flyer");
    MoveToTarget& mover = o.AddComponent<MoveToTarget>();
    mover.target = goal;
    mover.speed = 6.0f;
    if (GetParam().withList) mover.disableOnReach = {label};

    Frames(10);
    EXPECT_EQ(o.GetTransform().Position(), glm::vec3(0.0f));
    mover.MoveObject();
    Frames(1);
    EXPECT_NEAR(o.GetTransform().Position().x, 1.0f, 1e-5f);  // 10 × 6/60
    Frames(200);
    EXPECT_FALSE(o.ActiveSelf());
    EXPECT_EQ(label.ActiveSelf(), !GetParam().withList);
    EXPECT_LT(glm::distance(o.GetTransform().Position(), goal.GetTransform().Position()), 0.0317f);

    // move stays set: shown again at the target it hides itself on the next frame.
    if (GetParam().withList) label.SetActive(true);
    o.SetActive(true);
    Frames(1);
    EXPECT_FALSE(o.ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, FlyToTarget,
                         ::testing::Values(MoveCase{"EmptyListHidesOnlyItself", false},
                                           MoveCase{"ListIsHiddenToo", true}),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pindrow::testing
