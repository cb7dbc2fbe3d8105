// The water jet on real physics and the real frame loop: the row of particles for its length,
// the ray against its layers, the splash and spray, the "Player" layer rule, the time-scale rule,
// stopping, and the detached dissolve.
#include <gtest/gtest.h>

#include "flow/game_manager.h"
#include "platform/render/material.h"
#include "props/prop_kit.h"
#include "props/water_beam.h"
#include "props_fixture.h"

namespace pindrow::testing {
namespace {

// Builds a jet and reads back what it drew. Beam() stores the jet it built last in `beam`, and
// Distance(), Row(), Splash() and Spray() go through that pointer, so they need a Beam() call
// first and follow the newest jet when a test builds several.
class WaterBeamTest : public PropsTest {
protected:
    // A jet along +z from the origin.
    WaterBeam& Beam(float maxLength, float scale, bool characterWater = true, GameObject* parent = nullptr) {
        WaterBeamParams params;
        // The jet starts at y = 1, the height of the walls' centres, so its world end point reads
        // (0, 1, length).
        params.position = {0.0f, 1.0f, 0.0f};
        params.forward = {0.0f, 0.0f, 1.0f};
        params.maxLength = maxLength;
        params.laserScale = scale;
        params.characterWater = characterWater;
        params.maxParticles = 64;
        GameObject& root = BuildWaterBeam(scene, params, parent);
        beam = root.GetComponent<WaterBeam>();
        return *beam;
    }
    // The box is 1 unit deep, so the jet meets it half a unit before `z`: a wall at 6.5 stops it
    // at 6.
    GameObject& Wall(float z, int layer = 0) {
        GameObject& wall = Object("Wall", {0.0f, 1.0f, z});
        wall.SetLayer(layer);
        wall.AddComponent<BoxCollider>().size = {4.0f, 4.0f, 1.0f};
        return wall;
    }
    // The length last written to the material, which can differ from MaxLength when something is
    // hit or the water is stopped.
    float Distance() const { return beam->LaserMaterial()->GetFloat(WaterBeam::kDistance); }
    ParticleSystem& Row() const { return *beam->GetComponent<ParticleSystem>(); }
    ParticleSystem& Splash() const { return *beam->HitEffect->GetComponent<ParticleSystem>(); }
    ParticleSystem& Spray() const { return *beam->FlashEffect->GetComponent<ParticleSystem>(); }

    WaterBeam* beam = nullptr;
};

TEST_F(WaterBeamTest, TheRowHoldsEnoughParticlesToCoverTheLength) {
    struct Case {
        float length;
        int count;
    };
    // A particle covers twice the scale, here 2 units, and a remainder takes one more: 10 / 2 = 5,
    // while 10.5 / 2 = 5.25 becomes 6. Length 0 needs none.
    for (const Case c : {Case{10.0f, 5}, Case{10.5f, 6}, Case{0.0f, 0}}) {
        SCOPED_TRACE(c.length);
        WaterBeam& b = Beam(c.length, 1.0f);
        Steps(1);
        EXPECT_EQ(b.ParticleCount(), c.count);
        ASSERT_EQ(b.ParticlePositions().size(), static_cast<std::size_t>(c.count));
        ASSERT_EQ(Row().ParticleCount(), c.count);
        for (int i = 0; i < c.count; ++i) {
            // Positions are local to the jet, so y is 0 here although the start point in the
            // material has y = 1.
            EXPECT_EQ(b.ParticlePositions()[static_cast<std::size_t>(i)], glm::vec3(0.0f, 0.0f, 2.0f * static_cast<float>(i)));
            EXPECT_EQ(Row().Particles()[static_cast<std::size_t>(i)].startSize3D, glm::vec3(0.001f, 0.001f, 2.0f));
        }
        EXPECT_FLOAT_EQ(Distance(), c.length);
        EXPECT_EQ(b.LaserMaterial()->GetVector(WaterBeam::kStartPoint), glm::vec4(0.0f, 1.0f, 0.0f, 0.0f));
        EXPECT_EQ(b.LaserMaterial()->GetVector(WaterBeam::kEndPoint), glm::vec4(0.0f, 1.0f, c.length, 0.0f));
        scene.Destroy(b.GetObject());
        Steps(1);
    }
}

TEST_F(WaterBeamTest, ScaleZeroCountsAtTheSmallestScaleAndKeepsTheRowWithinItsSystem) {
    WaterBeam& b = Beam(10.0f, 0.0f);
    Steps(1);
    // 10 / (2 × 0.0001) = 50000: the count treats a scale of 0 as 0.0001, which avoids a division
    // by zero. Positions and sizes below still use the real 0, so the particles collapse onto the
    // origin.
    EXPECT_EQ(b.ParticleCount(), 50000);
    ASSERT_EQ(Row().ParticleCount(), Row().MaxParticles());
    for (const Particle& p : Row().Particles()) {
        EXPECT_EQ(p.position, glm::vec3(0.0f));
        EXPECT_EQ(p.startSize3D.z, 0.0f);
    }
    // A length whose count would leave the 32-bit range is held at its end.
    b.MaxLength = 1e9f;
    Steps(1);
    // 1e9 / 0.0002 is 5e12, far above the 2147483647 an int32_t can hold.
    EXPECT_EQ(b.ParticleCount(), std::numeric_limits<int32_t>::max());
}

TEST_F(WaterBeamTest, AnObstacleStopsTheJetAndTheSplashStandsOnIt) {
    WaterBeam& b = Beam(12.0f, 0.5f);
    GameObject& wall = Wall(6.5f);  // its near face at z = 6
    Steps(1);
    EXPECT_NEAR(Distance(), 6.0f, 1e-3f);
    // The count follows the distance to the hit, not MaxLength: 6 / (2 × 0.5) = 6, where the full
    // 12 would give 12.
    EXPECT_EQ(b.ParticleCount(), 6);
    EXPECT_NEAR(b.LaserMaterial()->GetVector(WaterBeam::kEndPoint).z, 6.0f, 1e-3f);
    // Offset 0.1 back along the surface normal, looking at the hit point.
    EXPECT_NEAR(b.HitEffect->GetTransform().Position().z, 5.9f, 1e-3f);
    EXPECT_NEAR(b.HitEffect->GetTransform().Forward().z, 1.0f, 1e-3f);
    EXPECT_TRUE(Splash().IsPlaying());
    EXPECT_TRUE(Spray().IsPlaying());

    scene.Destroy(wall);
    // Destruction is queued, so the first frame may still meet the wall; the second draws without
    // it.
    Steps(2);
    EXPECT_FLOAT_EQ(Distance(), 12.0f);
    EXPECT_FALSE(Splash().IsPlaying());
    // With nothing hit the splash is parked at the very end of the jet, without the 0.1 offset.
    EXPECT_EQ(b.HitEffect->GetTransform().Position(), glm::vec3(0.0f, 1.0f, 12.0f));
    EXPECT_TRUE(Spray().IsPlaying());  // the flash keeps its state
}

TEST_F(WaterBeamTest, ThePlayerLayerStopsTheJetUnlessCharacterWaterIsOff) {
    for (const bool characterWater : {true, false}) {
        SCOPED_TRACE(characterWater);
        WaterBeam& b = Beam(12.0f, 0.5f, characterWater);
        GameObject& runner = Wall(6.5f, 7);
        Steps(1);
        // The jet and its splash are on layer 7 in both cases; the flag changes what the ray can
        // hit, not the jet's own layer.
        EXPECT_EQ(b.GetObject().Layer(), 7);
        EXPECT_EQ(b.HitEffect->Layer(), 7);
        EXPECT_NEAR(Distance(), characterWater ? 6.0f : 12.0f, 1e-3f);
        EXPECT_EQ(b.HitObject().Get(), characterWater ? &runner : nullptr);
        scene.Destroy(b.GetObject());
        scene.Destroy(runner);
        Steps(1);
    }
}

TEST_F(WaterBeamTest, OneSlowFrameLeavesTheJetAtLengthZeroForGood) {
    WaterBeam& b = Beam(10.0f, 1.0f);
    Steps(1);
    scene.time.timeScale = 0.25f;
    // The slow frame overwrites MaxLength itself, so nothing is left to restore it from when time
    // runs normally again.
    Frames(1);
    scene.time.timeScale = 1.0f;
    Steps(3);
    EXPECT_EQ(b.MaxLength, 0.0f);
    EXPECT_EQ(b.ParticleCount(), 0);
    EXPECT_FLOAT_EQ(Distance(), 0.0f);
    EXPECT_FALSE(Row().IsPlaying());
}

TEST_F(WaterBeamTest, StopWaterZeroesTheLengthUntilTheNextFrame) {
    WaterBeam& b = Beam(10.0f, 1.0f);
    // Started by hand, so that the stopped row below is known to be the work of StopWater().
    Row().Play();
    Steps(1);
    b.StopWater();
    EXPECT_FALSE(Row().IsPlaying());
    EXPECT_FLOAT_EQ(Distance(), 0.0f);
    Steps(1);
    // StopWater() leaves MaxLength alone, unlike a slow frame, and the next frame draws the full
    // length again.
    EXPECT_FLOAT_EQ(Distance(), 10.0f);
}

TEST_F(WaterBeamTest, DisablePrepareDetachesFreezesAndDissolves) {
    GameObject& nozzle = Object("Nozzle", {0.0f, 0.0f, 0.0f});
    WaterBeam& b = Beam(10.0f, 1.0f, true, &nozzle);
    // Near face at z = 5, so the jet is cut to half its length before it is frozen.
    Wall(5.5f);
    Steps(1);
    ASSERT_TRUE(Splash().IsPlaying());
    b.DisablePrepare();
    EXPECT_EQ(b.GetObject().Parent(), nullptr);
    EXPECT_FALSE(Splash().IsPlaying());
    EXPECT_FALSE(Spray().IsPlaying());
    // Both changes would show in a live jet: a child would follow the nozzle to x = 5, and without
    // the wall the length would return to 10.
    nozzle.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    scene.Destroy(*scene.Find("Wall"));
    Steps(50);  // 1 s
    EXPECT_EQ(b.GetTransform().Position(), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(Distance(), 5.0f, 1e-3f);  // as last drawn
    // 50 steps of 0.02 s are one second, so the dissolve value grows by 5 per second.
    EXPECT_NEAR(b.LaserMaterial()->GetFloat(WaterBeam::kDissolve), 5.0f, 1e-3f);
}

TEST_F(WaterBeamTest, PreparationReappliesTheScaleAndSpaceStopsTheSplash) {
    WaterBeam& b = Beam(10.0f, 1.0f);
    Wall(5.5f);
    Steps(1);
    b.laserScale = 0.25f;
    GameManager::OnPrepareLevel.Raise();
    // Read without a frame in between: the event itself writes the changed scale to the material.
    EXPECT_FLOAT_EQ(b.LaserMaterial()->GetFloat(WaterBeam::kScale), 0.25f);
    ASSERT_TRUE(Splash().IsPlaying());
    input->KeyPress(Key::Space);
    Steps(1);
    EXPECT_FALSE(Splash().IsPlaying());
    // The key press counts for one frame; in the next the ray hits the wall and starts the splash
    // again.
    Steps(1);
    EXPECT_TRUE(Splash().IsPlaying());  // the jet still hits the wall
}

}  // namespace
}  // namespace pindrow::testing
