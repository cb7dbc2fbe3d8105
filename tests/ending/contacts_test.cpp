// Contacts through the real physics world: steps paying once, fail triggers, coin pickups and
// their burst pool (kept, copied, allocation-free in play).
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "ending/coins_collect.h"
#include "ending/level_fail_trigger.h"
#include "ending_fixture.h"
#include "ui_effects/btn_pulse.h"

namespace pindrow::testing {
namespace {

// Lifts a body above `x, z` and lets it fall again from rest.
void Drop(Rigidbody& body, glm::vec3 from) {
    body.GetTransform().SetPosition(from);
    body.velocity = glm::vec3(0.0f);
    body.angularVelocity = glm::vec3(0.0f);
}

TEST_F(EndingTest, StepPaysOnceForTheCharacterAndIgnoresOtherBodies) {
    GameManager& m = BuildManager();
    m.StartGame();
    m.OnCoinCollect(5);
    const int32_t coinsBefore = player->coins;
    LevelEnding& e = Builder(10, 10, 30);  // one ordinary step at z = 30, the final at z = 40
    e.GetObject().SetActive(true);
    ASSERT_EQ(e.GetObject().ChildCount(), 2 + 2);
    GameObject& stepObject = e.GetObject().Child(0);
    GameObject& finalObject = e.GetObject().Child(3);
    LevelEndingMultipl& step = *stepObject.GetComponent<LevelEndingMultipl>();
    LevelEndingMultipl& final = *finalObject.GetComponent<LevelEndingMultipl>();
    ASSERT_EQ(step.multiPl, 1);  // the first value is always 1: it pays nothing extra
    step.multiPl = 3;            // so give it something to pay

    // The character lands on the step, is lifted and lands again.
    const glm::vec3 above = stepObject.GetTransform().Position() + glm::vec3(0, 2, 0);
    Rigidbody& character = Ball("Character", above, kPlayerLayer);
    Steps(60);
    EXPECT_TRUE(step.hit);
    EXPECT_TRUE(step.rb->isKinematic);
    EXPECT_FALSE(step.rb->useGravity);
    EXPECT_TRUE(step.lvlEndConfetti->ActiveSelf());
    const glm::vec3 touchedAt = step.lvlEndConfetti->GetTransform().Position();
    EXPECT_NEAR(touchedAt.x, above.x, 0.05f);
    EXPECT_NEAR(touchedAt.z, above.z, 0.05f);
    EXPECT_EQ(player->coins, coinsBefore + 2 * 5);
    EXPECT_EQ(m.levelEndingCoins->GetText(), "15");

    step.lvlEndConfetti->GetTransform().SetPosition({0, -50, 0});
    Drop(character, above);
    Steps(60);
    EXPECT_GE(stepObject.GetComponent<CollisionCounter>()->heard, 2);  // real further contacts
    EXPECT_EQ(player->coins, coinsBefore + 2 * 5);                      // that paid nothing
    EXPECT_EQ(step.lvlEndConfetti->GetTransform().Position().y, -50.0f);

    // A body off playerLayer lands on the final step: heard, but no payout and no confetti.
    Ball("Crate", finalObject.GetTransform().Position() + glm::vec3(0, 2, 0), kOtherLayer);
    Steps(60);
    EXPECT_GE(finalObject.GetComponent<CollisionCounter>()->heard, 1);
    EXPECT_FALSE(final.hit);
    EXPECT_FALSE(final.rb->isKinematic);
    EXPECT_FALSE(final.lvlEndConfetti->ActiveSelf());
    EXPECT_EQ(player->coins, coinsBefore + 2 * 5);
    EXPECT_FALSE(m.gameOver);  // a step never ends the level
}

TEST_F(EndingTest, TwoStepsTouchedPayOnceEach) {
    GameManager& m = BuildManager();
    m.StartGame();
    m.OnCoinCollect(4);
    const int32_t coinsBefore = player->coins;
    LevelEnding& e = Builder(10, 10, 30);
    e.GetObject().SetActive(true);
    GameObject& first = e.GetObject().Child(0);
    GameObject& last = e.GetObject().Child(3);
    Ball("Character", first.GetTransform().Position() + glm::vec3(0, 2, 0), kPlayerLayer);
    Ball("Character", last.GetTransform().Position() + glm::vec3(0, 2, 0), kPlayerLayer);
    Steps(60);
    // x1 adds 0 × 4, x10 adds 9 × 4.
    EXPECT_EQ(player->coins, coinsBefore + 9 * 4);
    EXPECT_TRUE(first.GetComponent<LevelEndingMultipl>()->hit);
    EXPECT_TRUE(last.GetComponent<LevelEndingMultipl>()->hit);
}

struct FailCase {
    const char* name;
    bool fail;
    bool playing;      // StartGame before the entry
    int layer;         // the entrant's layer
    bool withPulse;    // the entrant carries a disabled BtnPulse
    bool expectLost;   // the level ended as lost
    bool expectPulse;  // the entrant's BtnPulse was enabled
};

class FailTrigger : public EndingTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailTrigger, ReactsOnlyToItsLayersDuringPlay) {
    const FailCase c = GetParam();
    GameManager& m = BuildManager();
    if (c.playing) m.StartGame();

    GameObject& volume = scene.CreateObject("Saw");
    volume.SetActive(false);
    volume.GetTransform().SetPosition({0, 0, 5});
    BoxCollider& box = volume.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {4, 4, 1};
    LevelFailTrigger& trigger = volume.AddComponent<LevelFailTrigger>();
    trigger.fail = c.fail;
    trigger.collisionLayer = LayerMask::Of({kPlayerLayer});
    volume.SetActive(true);

    Rigidbody& runner = Ball("Runner", {0, 0, 0}, c.layer);
    runner.useGravity = false;
    runner.velocity = {0, 0, 10};
    BtnPulse* pulse = nullptr;
    if (c.withPulse) {
        pulse = &runner.GetObject().AddComponent<BtnPulse>();
        pulse->SetEnabled(false);
    }
    Steps(50);  // 10 units: through the volume

    ASSERT_GT(runner.GetTransform().Position().z, 8.0f);
    EXPECT_TRUE(trigger.Game().Refers(&m));
    EXPECT_EQ(player->failCounter, c.expectLost ? 1 : 0);
    EXPECT_EQ(m.gameOver, c.expectLost || !c.playing);
    if (pulse) {
        EXPECT_EQ(pulse->IsEnabled(), c.expectPulse);
    }
}

constexpr int kPlayerLayer = EndingTest::kPlayerLayer;
constexpr int kOtherLayer = EndingTest::kOtherLayer;

INSTANTIATE_TEST_SUITE_P(
    Cases, FailTrigger,
    ::testing::Values(FailCase{"FailEndsThePlayedLevel", true, true, kPlayerLayer, false, true, false},
                      FailCase{"FailAfterTheGameIsOverDoesNothing", true, false, kPlayerLayer, false, false, false},
                      FailCase{"OtherLayerIsIgnored", true, true, kOtherLayer, false, false, false},
                      FailCase{"PulseTriggerEnablesTheEntrantsPulse", false, true, kPlayerLayer, true, false, true},
                      FailCase{"PulseTriggerWithoutPulseDoesNothing", false, true, kPlayerLayer, false, false, false},
                      FailCase{"PulseTriggerAfterTheGameIsOverDoesNothing", false, false, kPlayerLayer, true, false,
                               false},
                      FailCase{"PulseTriggerOffLayerDoesNothing", false, true, kOtherLayer, true, false, false}),
    [](const ::testing::TestParamInfo<FailCase>& info) { return std::string(info.param.name); });

// A kinematic ball on the player layer that collects coins of `coinLayer`, each pickup playing a
// burst copied from a 16-particle template; inactive until the test shows it.
CoinsCollect& Collector(Scene& scene, int coinLayer) {
    GameObject& burst = scene.CreateTemplate("Burst");
    burst.AddComponent<ParticleSystem>(16);
    GameObject& character = scene.CreateObject("Character");
    character.SetActive(false);
    character.SetLayer(kPlayerLayer);
    character.AddComponent<SphereCollider>().radius = 0.5f;
    character.AddComponent<Rigidbody>().isKinematic = true;
    CoinsCollect& collect = character.AddComponent<CoinsCollect>();
    collect.coinsLayer = LayerMask::Of({coinLayer});
    collect.collectPs = *burst.GetComponent<ParticleSystem>();
    return collect;
}

TEST_F(EndingTest, CoinsAreTakenOnceEachAndBurstsTakeTurns) {
    constexpr int kCoinLayer = 10;
    GameManager& m = BuildManager();
    m.StartGame();

    CoinsCollect& collect = Collector(scene, kCoinLayer);
    GameObject& character = collect.GetObject();
    character.SetActive(true);

    std::vector<GameObject*> coins;
    for (int i = 0; i < 4; ++i) {
        GameObject& coin = scene.CreateObject("Coin" + std::to_string(i));
        coin.SetLayer(kCoinLayer);
        coin.GetTransform().SetPosition({0, 0, 3.0f + 3.0f * static_cast<float>(i)});
        coin.AddComponent<BoxCollider>().isTrigger = true;
        coins.push_back(&coin);
    }
    GameObject& decoy = scene.CreateObject("Decoy");
    decoy.SetLayer(kOtherLayer);
    decoy.GetTransform().SetPosition({0, 0, 1.5f});
    decoy.AddComponent<BoxCollider>().isTrigger = true;

    Steps(1);
    ASSERT_EQ(collect.CollectPool().size(), 3u);
    const std::vector<Ref<ParticleSystem>> made(collect.CollectPool().begin(), collect.CollectPool().end());
    for (const auto& effect : made) {
        EXPECT_FALSE(effect->GetObject().ActiveSelf());
        EXPECT_EQ(effect->GetObject().Parent(), nullptr);
    }

    // Walk through every coin, then back over the first one's place.
    for (int i = 0; i <= 70; ++i) {
        character.GetTransform().SetPosition({0, 0, 0.2f * static_cast<float>(i)});
        Steps(1);
    }
    for (GameObject* coin : coins) EXPECT_FALSE(coin->ActiveSelf()) << coin->Name();
    EXPECT_TRUE(decoy.ActiveSelf());
    EXPECT_EQ(m.currentLevelCoins, 4);

    // The fourth pickup restarted the first effect at the fourth coin; the pool order is back.
    EXPECT_EQ(collect.CollectPool().front(), made[1]);
    EXPECT_EQ(made[0]->GetTransform().Position(), coins[3]->GetTransform().Position());
    EXPECT_EQ(made[1]->GetTransform().Position(), coins[1]->GetTransform().Position());
    EXPECT_EQ(made[2]->GetTransform().Position(), coins[2]->GetTransform().Position());
    EXPECT_TRUE(made[0]->IsPlaying());

    character.GetTransform().SetPosition({0, 0, 3});
    Steps(5);
    EXPECT_EQ(m.currentLevelCoins, 4);  // a hidden coin cannot pay twice
}

TEST_F(EndingTest, APoolMadeEarlyIsKeptAndACopyMakesItsOwn) {
    constexpr int kCoinLayer = 10;
    GameManager& m = BuildManager();
    m.StartGame();
    CoinsCollect& collect = Collector(scene, kCoinLayer);
    GameObject& character = collect.GetObject();
    collect.MakePool();  // as the scene builder does, long before the character is shown
    const std::vector<Ref<ParticleSystem>> made = collect.CollectPool();
    ASSERT_EQ(made.size(), 3u);
    collect.MakePool();
    EXPECT_EQ(collect.CollectPool(), made);

    character.SetActive(true);
    Steps(1);  // the start keeps the pool it finds
    EXPECT_EQ(collect.CollectPool(), made);

    // A copy plays its own effects, never the original's.
    GameObject& twin = scene.Copy(character);
    CoinsCollect& other = *twin.GetComponent<CoinsCollect>();
    EXPECT_TRUE(other.CollectPool().empty());
    Steps(1);
    ASSERT_EQ(other.CollectPool().size(), 3u);
    for (const auto& effect : other.CollectPool()) {
        EXPECT_TRUE(effect);
        EXPECT_EQ(std::count(made.begin(), made.end(), effect), 0);
    }
}

TEST_F(EndingTest, PickupsAllocateNothingOnceThePoolIsMade) {
    constexpr int kCoinLayer = 10;
    constexpr int kCoins = 80;  // well past a block of any queue that grows as it turns
    GameManager& m = BuildManager();
    m.StartGame();
    CoinsCollect& collect = Collector(scene, kCoinLayer);
    GameObject& character = collect.GetObject();
    character.SetActive(true);
    std::vector<GameObject*> coins;
    for (int i = 0; i < kCoins; ++i) {
        GameObject& coin = scene.CreateObject("Coin");
        coin.SetLayer(kCoinLayer);
        coin.GetTransform().SetPosition({0, 0, 2.0f + 2.0f * static_cast<float>(i)});
        coin.AddComponent<BoxCollider>().isTrigger = true;
        coins.push_back(&coin);
    }
    // The first pickups play every effect once, so their particle buffers are made.
    for (int i = 0; i < 40; ++i) {
        character.GetTransform().SetPosition({0, 0, 0.2f * static_cast<float>(i)});
        Steps(1);
    }
    ASSERT_EQ(m.currentLevelCoins, 4);

    AllocationScope scope;
    for (int i = 40; i <= 10 * kCoins + 10; ++i) {
        character.GetTransform().SetPosition({0, 0, 0.2f * static_cast<float>(i)});
        Steps(1);
    }
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(m.currentLevelCoins, kCoins);
}

}  // namespace
}  // namespace pindrow::testing
