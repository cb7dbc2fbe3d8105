// The cannon and the border on a real headless scene: taps and drags through the scripted input,
// balls through real Bullet trigger contacts, the turn ended by the volley, the S key or the next
// preparation.
#include <algorithm>

#include <gtest/gtest.h>

#include "shooting_fixture.h"

namespace pindrow::testing {
namespace {

TEST_F(ShootingTest, StartMakesThePoolAndLaysTheDotsFromTheMuzzleTowardTheMarker) {
    Build(3, 4);
    ASSERT_EQ(cannon->DottedAim().size(), 4u);
    const glm::vec3 muzzle = cannon->shootPrefab->GetTransform().Position();
    const glm::vec3 aim = cannon->aimPoint->GetTransform().Position();
    const float along[] = {0.0f, 0.25f, 0.5f, 0.75f};
    for (std::size_t k = 0; k < 4; ++k) {
        const GameObject& dot = *cannon->DottedAim()[k];
        EXPECT_EQ(dot.Parent(), cannon->aimPoint.Get());
        EXPECT_EQ(dot.GetTransform().LocalScale(), glm::vec3(1.0f));
        EXPECT_NEAR(glm::distance(dot.GetTransform().Position(), muzzle + (aim - muzzle) * along[k]), 0.0f, 1e-4f);
    }
    // Five hidden balls at the muzzle, the first made the first fired.
    ASSERT_EQ(cannon->PoolHolder()->ChildCount(), 5);
    EXPECT_EQ(cannon->NextBall(), cannon->PoolHolder()->Child(0).GetComponent<Rigidbody>());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(cannon->PoolHolder()->Child(i).ActiveSelf());
    EXPECT_FALSE(cannon->shot);
}

TEST_F(ShootingTest, ATapFiresAFullVolleyEachBallAfterItsOwnSwellAndRelaxing) {
    Build(3);
    manager->StartGame();
    // Turn the cannon first: the volley flies in the direction it points.
    Drag(10.0f, 3, false);
    Frames(4);
    EXPECT_NEAR(Yaw(), 15.0f, 1e-3f);
    input->PointerUp({300, 480});

    // Sample the swell every frame until the third ball has gone.
    std::vector<float> weights;
    std::vector<std::size_t> shotAt;
    ASSERT_TRUE(RunUntil(
        [&] {
            weights.push_back(cannonMesh->GetBlendShapeWeight(0));
            while (shotAt.size() < shots.times.size()) shotAt.push_back(weights.size());
            return shots.times.size() >= 3;
        },
        3.0f));
    for (int i = 0; i < 3; ++i) {
        const Rigidbody& ball = *cannon->PoolHolder()->Child(i).GetComponent<Rigidbody>();
        EXPECT_TRUE(ball.GetObject().ActiveSelf());
        // In flight at the turned cannon's bearing.
        const glm::vec3 flat = glm::normalize(glm::vec3(ball.velocity.x, 0, ball.velocity.z));
        EXPECT_NEAR(glm::degrees(std::atan2(flat.x, flat.z)), 15.0f, 0.5f) << "ball " << i;
    }
    Frames(60);
    ASSERT_EQ(shots.times.size(), 3u);  // and no more
    std::size_t from = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        // A full swell, then a full relaxing, before each ball.
        const auto peak = std::max_element(weights.begin() + static_cast<long>(from), weights.begin() + static_cast<long>(shotAt[i]));
        EXPECT_GE(*peak, 100.0f) << "ball " << i;
        EXPECT_LE(*std::min_element(peak, weights.begin() + static_cast<long>(shotAt[i])), 1e-3f + 100.0f / 6.0f) << "ball " << i;
        from = shotAt[i];
    }
    // Swell 0.1 s, relaxing 0.1 s and the 0.1 s pause between a firing and the next swell.
    for (std::size_t i = 1; i < 3; ++i) EXPECT_NEAR(shots.times[i] - shots.times[i - 1], 0.3, 2.5 / 60.0);

    EXPECT_FALSE(cannon->PoolHolder()->Child(3).ActiveSelf());
    EXPECT_EQ(border->maxObjects, 3);
}

TEST_F(ShootingTest, NoTurningAndNoSecondVolleyWhileOneIsInFlight) {
    Build(2);
    manager->StartGame();
    Tap();
    Frames(3);
    ASSERT_TRUE(cannon->shot);
    EXPECT_FALSE(AimShown());
    const float yaw = Yaw();
    Drag(20.0f, 5);  // pressed, dragged and lifted while the volley flies
    Frames(8);
    EXPECT_EQ(Yaw(), yaw);
    EXPECT_FALSE(AimShown());
    ASSERT_TRUE(RunUntil([&] { return !nexts.times.empty(); }, 4.0f));
    EXPECT_EQ(shots.times.size(), 2u);  // one volley only
    Frames(2);
    EXPECT_FALSE(cannon->shot);
    EXPECT_TRUE(AimShown());
}

TEST_F(ShootingTest, AVolleyOfThreeEndsTheTurnOnTheThirdCrossingWithTheEventsHalfASecondApart) {
    Build(3);
    manager->StartGame();
    Tap();
    std::vector<int32_t> countAfterCrossing;
    int32_t last = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (border->passedObjects != last) countAfterCrossing.push_back(last = border->passedObjects);
            return !prepares.times.empty();
        },
        4.0f));
    EXPECT_EQ(countAfterCrossing, (std::vector<int32_t>{1, 2, 0}));  // the third resets it
    EXPECT_EQ(border->passedObjects, 0);
    EXPECT_TRUE(nexts.times.empty());
    EXPECT_TRUE(cannon->shot);
    ASSERT_TRUE(RunUntil([&] { return !nexts.times.empty(); }, 1.0f));
    EXPECT_NEAR(nexts.times[0] - prepares.times[0], 0.5, 1.01 / 60.0);
    EXPECT_FALSE(cannon->shot);

    // Every ball was caught: frozen on layer 0, its spin off and its rotations zeroed.
    for (int i = 0; i < 3; ++i) {
        GameObject& ball = cannon->PoolHolder()->Child(i);
        EXPECT_EQ(ball.Layer(), 0);
        EXPECT_TRUE(ball.GetComponent<Rigidbody>()->isKinematic);
        EXPECT_FALSE(ball.GetComponent<Rotate>()->IsEnabled());
        EXPECT_EQ(ball.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
        EXPECT_EQ(ball.Child(0).GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
    }
    const glm::vec3 held = cannon->PoolHolder()->Child(0).GetTransform().Position();
    Frames(30);
    EXPECT_EQ(cannon->PoolHolder()->Child(0).GetTransform().Position(), held);
    EXPECT_EQ(prepares.times.size(), 1u);
    EXPECT_EQ(nexts.times.size(), 1u);
}

TEST_F(ShootingTest, ReusedBallsAreReleasedAndCountedAgain) {
    Build(3);
    manager->StartGame();
    // Five balls in the pool, three per volley: the second volley reuses two caught balls.
    for (int volley = 0; volley < 2; ++volley) {
        Tap();
        ASSERT_TRUE(RunUntil([&] { return nexts.times.size() == static_cast<std::size_t>(volley + 1); }, 4.0f))
            << "volley " << volley;
        Frames(1);
    }
    EXPECT_EQ(shots.times.size(), 6u);
    EXPECT_EQ(cannon->NextBall(), cannon->PoolHolder()->Child(1).GetComponent<Rigidbody>());
}

TEST_F(ShootingTest, ABallThatReentersIsNotCountedAgain) {
    Build(1);
    border->maxObjects = 5;
    GameObject& ball = scene.CreateObject("Stray");
    ball.SetLayer(kBallLayer);
    ball.GetTransform().SetPosition({0, 0, 10});
    ball.AddComponent<SphereCollider>().radius = 0.25f;
    Rigidbody& body = ball.AddComponent<Rigidbody>();
    body.useGravity = false;
    body.velocity = {0, 0, 20};
    Frames(30);
    ASSERT_EQ(border->passedObjects, 1);
    ASSERT_TRUE(body.isKinematic);
    // Knocked loose: out through the far side and back in again.
    body.isKinematic = false;
    body.velocity = {0, 0, 20};
    Frames(30);
    ASSERT_GT(ball.GetTransform().Position().z, 18.5f);
    body.velocity = {0, 0, -20};
    Frames(20);
    EXPECT_LT(ball.GetTransform().Position().z, 18.0f);
    EXPECT_EQ(border->passedObjects, 1);
}

class MaxObjects : public ShootingTest, public ::testing::WithParamInterface<int32_t> {
protected:
    // A body flying into the border on `layer`, without gravity.
    Rigidbody& Thrown(int layer) {
        GameObject& ball = scene.CreateObject("Thrown");
        ball.SetLayer(layer);
        ball.GetTransform().SetPosition({0, 0, 10});
        ball.AddComponent<SphereCollider>().radius = 0.25f;
        Rigidbody& body = ball.AddComponent<Rigidbody>();
        body.useGravity = false;
        body.velocity = {0, 0, 20};
        return body;
    }
};

TEST_P(MaxObjects, TheFirstCountedBallEndsTheTurnAndOthersAreIgnored) {
    Build(1);
    manager->StartGame();
    border->maxObjects = GetParam();
    Rigidbody& other = Thrown(0);  // off the border's layers
    Frames(20);
    EXPECT_EQ(border->passedObjects, 0);
    EXPECT_TRUE(prepares.times.empty());
    EXPECT_FALSE(other.isKinematic);

    Thrown(kBallLayer);
    ASSERT_TRUE(RunUntil([&] { return !prepares.times.empty(); }, 1.0f));
    EXPECT_EQ(border->passedObjects, 0);
    ASSERT_TRUE(RunUntil([&] { return !nexts.times.empty(); }, 1.0f));
    EXPECT_NEAR(nexts.times[0] - prepares.times[0], 0.5, 1.01 / 60.0);
}

INSTANTIATE_TEST_SUITE_P(ZeroOrOne, MaxObjects, ::testing::Values(0, 1));

TEST_F(ShootingTest, AfterTheGameEndsTheMarkerIsHiddenAndInputIgnored) {
    Build(3);
    manager->StartGame();
    Frames(1);
    ASSERT_TRUE(AimShown());
    manager->LevelFinish(false, 0.0f);
    Frames(1);
    EXPECT_FALSE(AimShown());
    Drag(10.0f, 4);
    Frames(8);
    Tap();
    Frames(40);
    EXPECT_EQ(Yaw(), 0.0f);
    EXPECT_TRUE(shots.times.empty());
    EXPECT_FALSE(cannon->shot);
    EXPECT_FALSE(AimShown());

    // A volley completing after the end counts on and ends no turn.
    border->maxObjects = 1;
    border->passedObjects = 0;
    GameObject& ball = scene.CreateObject("Late");
    ball.SetLayer(kBallLayer);
    ball.GetTransform().SetPosition({0, 0, 10});
    ball.AddComponent<SphereCollider>().radius = 0.25f;
    Rigidbody& body = ball.AddComponent<Rigidbody>();
    body.useGravity = false;
    body.velocity = {0, 0, 20};
    Frames(30);
    EXPECT_EQ(border->passedObjects, 1);
    EXPECT_TRUE(prepares.times.empty());
}

TEST_F(ShootingTest, TheSKeyDuringAimingEndsATurnAndTheCannonStaysAllowed) {
    Build(3);
    manager->StartGame();
    input->PointerDown({270, 480});
    input->KeyPress(Key::S, 1);
    Frames(3);
    ASSERT_EQ(prepares.times.size(), 1u);
    EXPECT_TRUE(nexts.times.empty());
    Frames(31);
    ASSERT_EQ(nexts.times.size(), 1u);
    EXPECT_NEAR(nexts.times[0] - prepares.times[0], 0.5, 1.01 / 60.0);
    EXPECT_FALSE(cannon->shot);
    EXPECT_TRUE(AimShown());
    EXPECT_TRUE(shots.times.empty());

    // Two ends of turn under way at once each raise both events once.
    input->KeyPress(Key::S, 0);
    input->KeyPress(Key::S, 10);
    Frames(60);
    EXPECT_EQ(prepares.times.size(), 3u);
    EXPECT_EQ(nexts.times.size(), 3u);
}

struct OpenTurnCase {
    const char* name;
    bool byShortcut;  // S; otherwise the next level preparation
};

class OpenTurn : public ShootingTest, public ::testing::WithParamInterface<OpenTurnCase> {};

TEST_P(OpenTurn, ABallThatNeverArrivesKeepsTheCannonLockedUntilReleased) {
    Build(2);
    manager->StartGame();
    // Turned half round: the volley flies away from the border.
    cannon->GetTransform().SetLocalEulerAngles({0, 180, 0});
    Tap();
    Frames(5 * 60);
    EXPECT_EQ(shots.times.size(), 2u);
    EXPECT_EQ(border->passedObjects, 0);
    EXPECT_TRUE(cannon->shot);
    EXPECT_FALSE(AimShown());
    if (GetParam().byShortcut) {
        input->KeyPress(Key::S);
        Frames(2);
        EXPECT_TRUE(cannon->shot);  // until OnNextShot, half a second later
        Frames(30);
    } else {
        cannonMesh->SetBlendShapeWeight(0, 40.0f);
        manager->Prepare();
        EXPECT_EQ(cannonMesh->GetBlendShapeWeight(0), 0.0f);
    }
    EXPECT_FALSE(cannon->shot);
    Frames(1);
    EXPECT_TRUE(AimShown());
}

INSTANTIATE_TEST_SUITE_P(Releases, OpenTurn,
                         ::testing::Values(OpenTurnCase{"Shortcut", true}, OpenTurnCase{"Preparation", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pindrow::testing
