// Particle systems in a headless scene: fixed capacity with no allocation while playing,
// reproducible bursts, the play/stop lifecycle, emission shapes, simulation space and the live
// particles that code sets directly.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "platform/particles/particle_system.h"
#include "scene_fixture.h"

namespace pindrow::testing {
namespace {

class ParticleSystemTest : public SceneTest {
protected:
    // Adds a system with a fixed capacity on its own object. The lifetime range has equal ends, so
    // particles die after exactly 1 s unless a test sets another range.
    ParticleSystem& Make(int capacity, const char* name = "fx") {
        GameObject& o = scene.CreateObject(name);
        ParticleSystem& ps = o.AddComponent<ParticleSystem>(capacity);
        ps.startLifetime = {1.0f, 1.0f};
        return ps;
    }
};

TEST_F(ParticleSystemTest, BurstsBeyondCapacityDropAndSlotsAreReusedWithoutAllocating) {
    ParticleSystem& ps = Make(8);
    ps.burstCount = 5;
    ps.duration = 0.3f;
    ps.startLifetime = {0.5f, 0.5f};
    Frames(2);  // the system has started; the scene is in its steady state

    // Counting starts after the two settling frames, so what the scene allocates while starting up
    // is left out. Code added below this line must not allocate, or the final check fails.
    AllocationScope scope;
    // Play emits the burst at once, without waiting for a tick, so the count can be checked on the
    // next line.
    ps.Play();
    EXPECT_EQ(ps.ParticleCount(), 5);
    ps.Emit(20);  // 3 fit, 17 are dropped
    EXPECT_EQ(ps.ParticleCount(), 8);
    EXPECT_EQ(ps.MaxParticles(), 8);
    // 40 frames are about 0.67 s, past both the 0.3 s cycle and the 0.5 s lifetime, so the system
    // also stops playing by itself.
    Frames(40);  // every particle has died
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());
    // Three frames are only 0.05 s, so the particles of one round are still alive when the next
    // begins. From the second round on, Play and Emit meet a full system and must drop everything
    // without growing the storage.
    for (int round = 0; round < 10; ++round) {
        ps.Play();
        ps.Emit(100);
        EXPECT_EQ(ps.ParticleCount(), 8);
        Frames(3);
    }
    ps.Stop(true);
    EXPECT_EQ(scope.Count(), 0u);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameBurst) {
    // Each call builds its own scene from the seed, so nothing drawn earlier can shift the random
    // values. The particles are returned as a copy because the scene and its storage end with the
    // call.
    auto burst = [](uint64_t seed) {
        Scene s(seed);
        ParticleSystem& ps = s.CreateObject("fx").AddComponent<ParticleSystem>(32);
        ps.shape = ParticleShape::Sphere;
        ps.startSpeed = {1.0f, 4.0f};
        ps.startSize = {0.1f, 0.6f};
        ps.startLifetime = {0.5f, 2.0f};
        ps.startColorA = {1, 0, 0, 1};
        ps.startColorB = {0, 0, 1, 1};
        ps.burstCount = 20;
        ps.Play();
        // One tick brings the simulation step into the comparison. The shortest lifetime, 0.5 s,
        // is far longer than the step, so all 20 particles survive it.
        s.Tick(1.0f / 60.0f);
        return std::vector<Particle>(ps.Particles().begin(), ps.Particles().end());
    };
    // Floats are compared exactly, since the same seed has to give the same bits. The size check
    // comes first because the loop indexes b by the length of a.
    auto same = [](const std::vector<Particle>& a, const std::vector<Particle>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].position != b[i].position || a[i].velocity != b[i].velocity || a[i].startSize3D != b[i].startSize3D ||
                !(a[i].startColor == b[i].startColor) || a[i].remainingLifetime != b[i].remainingLifetime)
                return false;
        }
        return true;
    };
    std::vector<Particle> first = burst(7);
    // Two empty bursts would count as the same, so the number is checked first.
    ASSERT_EQ(first.size(), 20u);
    EXPECT_TRUE(same(first, burst(7)));
    // A different seed must change the result; otherwise fixed start values would pass the check
    // above.
    EXPECT_FALSE(same(first, burst(8)));
}

TEST_F(ParticleSystemTest, StartValuesStayInTheirRanges) {
    ParticleSystem& ps = Make(200);
    ps.startSpeed = {2.0f, 3.0f};
    ps.startSize = {0.2f, 0.4f};
    ps.startSizeAxes = {1.0f, 1.0f, 3.0f};
    ps.startLifetime = {0.5f, 1.5f};
    ps.startColorA = {1, 0, 0, 1};
    ps.startColorB = {0, 0, 1, 0.5f};
    ps.burstCount = 200;
    // No frame runs between Play and the checks, so velocity and remaining lifetime are still the
    // start values. The capacity equals the burst, so none of the 200 is dropped.
    ps.Play();
    for (const Particle& p : ps.Particles()) {
        float speed = glm::length(p.velocity);
        EXPECT_GE(speed, 2.0f - 1e-4f);
        EXPECT_LE(speed, 3.0f + 1e-4f);
        EXPECT_GE(p.startSize3D.x, 0.2f - 1e-6f);
        EXPECT_LE(p.startSize3D.x, 0.4f + 1e-6f);
        // One size is drawn per particle and then scaled by the axes, so z is 3 times x for every
        // particle and not a separate draw.
        EXPECT_FLOAT_EQ(p.startSize3D.z, 3.0f * p.startSize3D.x);
        EXPECT_GE(p.remainingLifetime, 0.5f);
        EXPECT_LE(p.remainingLifetime, 1.5f);
        EXPECT_EQ(p.startColor.g, 0);
        // The sum holds only if red and blue use the same mix factor: a quarter of the way from A
        // to B gives 191 and 64.
        EXPECT_EQ(p.startColor.r + p.startColor.b, 255 + 0);  // a mix of the pair, channel by channel
        EXPECT_GE(p.startColor.a, 127);
    }
}

TEST_F(ParticleSystemTest, ShapesPlaceAndAimParticles) {
    struct Case {
        ParticleShape shape;
        const char* name;
    };
    for (Case c : {Case{ParticleShape::Point, "point"}, Case{ParticleShape::Sphere, "sphere"}, Case{ParticleShape::Cone, "cone"},
                   Case{ParticleShape::Box, "box"}}) {
        SCOPED_TRACE(c.name);
        ParticleSystem& ps = Make(100, c.name);
        ps.shape = c.shape;
        ps.radius = 2.0f;
        ps.angle = 30.0f;
        ps.boxSize = {2.0f, 4.0f, 6.0f};
        ps.burstCount = 100;
        ps.Play();
        for (const Particle& p : ps.Particles()) {
            // The default start speed is kept and must not be zero, as a zero vector cannot be
            // normalized.
            glm::vec3 dir = glm::normalize(p.velocity);
            switch (c.shape) {
                case ParticleShape::Point: EXPECT_EQ(p.position, glm::vec3(0.0f)); break;
                case ParticleShape::Sphere:
                    EXPECT_LE(glm::length(p.position), 2.0f + 1e-4f);
                    // Sphere particles fly straight out from the centre. Very close to the centre
                    // that direction is too imprecise to compare, so those are skipped.
                    if (glm::length(p.position) > 1e-3f) {
                        EXPECT_GT(glm::dot(dir, glm::normalize(p.position)), 0.999f);
                    }
                    break;
                case ParticleShape::Cone:
                    EXPECT_FLOAT_EQ(p.position.z, 0.0f);
                    EXPECT_LE(glm::length(p.position), 2.0f + 1e-4f);
                    // The angle is measured from the +z axis to the cone's side, so a direction
                    // within 30 degrees has a z of at least cos 30°, about 0.866.
                    EXPECT_GE(dir.z, std::cos(glm::radians(30.0f)) - 1e-4f);
                    break;
                case ParticleShape::Box:
                    // boxSize gives full edge lengths around the centre, so 2, 4 and 6 allow
                    // offsets of 1, 2 and 3.
                    EXPECT_LE(std::fabs(p.position.x), 1.0f);
                    EXPECT_LE(std::fabs(p.position.y), 2.0f);
                    EXPECT_LE(std::fabs(p.position.z), 3.0f);
                    EXPECT_EQ(dir, glm::vec3(0, 0, 1));
                    break;
            }
        }
    }
}

TEST_F(ParticleSystemTest, OneShotEndsAfterItsLastParticleLoopRepeatsAndStopKeepsOrClears) {
    ParticleSystem& once = Make(50, "once");
    once.duration = 0.5f;
    once.burstCount = 4;
    once.startLifetime = {1.0f, 1.0f};
    once.Play();
    Frames(36);  // 0.6 s: the cycle is over, the particles live on
    EXPECT_FALSE(once.IsEmitting());
    EXPECT_TRUE(once.IsPlaying());
    EXPECT_EQ(once.ParticleCount(), 4);
    // 66 frames in all make 1.1 s, past the 1 s lifetime of a burst emitted at time 0.
    Frames(30);
    EXPECT_EQ(once.ParticleCount(), 0);
    EXPECT_FALSE(once.IsPlaying());

    ParticleSystem& looping = Make(50, "loop");
    looping.loop = true;
    looping.duration = 0.5f;
    looping.burstCount = 3;
    looping.startLifetime = {5.0f, 5.0f};
    looping.Play();
    // The extra frame past 60 makes sure the third burst has come even if the summed steps fall
    // just short of 1.0 s. With 5 s lifetimes none has died, so 3 bursts of 3 give 9.
    Frames(61);  // a burst at 0, 0.5 and 1.0 s
    EXPECT_EQ(looping.ParticleCount(), 9);
    looping.Play();  // playing again starts the cycle over with a new burst
    EXPECT_EQ(looping.ParticleCount(), 12);

    looping.Stop();
    // After Stop the system no longer counts as playing although 12 particles live, unlike a
    // one-shot whose cycle ran out, which plays until its last particle dies.
    EXPECT_FALSE(looping.IsPlaying());
    Frames(60);
    EXPECT_EQ(looping.ParticleCount(), 12) << "a stopped system emits no more but keeps its particles";
    looping.Stop(true);
    EXPECT_EQ(looping.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, RateOverTimeGravityAndTimeScale) {
    ParticleSystem& ps = Make(100);
    ps.burstCount = 0;
    ps.loop = true;
    ps.rateOverTime = 30.0f;
    ps.startLifetime = {10.0f, 10.0f};
    // With no start speed, the downward velocity comes from gravity alone and shows a particle's
    // age.
    ps.startSpeed = {0.0f, 0.0f};
    ps.gravityModifier = 1.0f;
    ps.gravity = {0, -10, 0};
    ps.Play();
    Frames(60);
    EXPECT_NEAR(ps.ParticleCount(), 30, 1);
    float fastest = 0;
    for (const Particle& p : ps.Particles()) fastest = std::max(fastest, -p.velocity.y);
    // At 30 a second the first particle may appear 1/30 s in and reach only about 9.67, which the
    // tolerance allows.
    EXPECT_NEAR(fastest, 10.0f, 0.5f);  // the oldest has fallen for about a second

    scene.time.timeScale = 0.0f;
    // A copy is needed, as Particles() gives the live storage that the next frames would change.
    std::vector<Particle> before(ps.Particles().begin(), ps.Particles().end());
    Frames(10);
    ASSERT_EQ(ps.ParticleCount(), static_cast<int>(before.size()));
    EXPECT_EQ(ps.Particles()[0].position, before[0].position) << "frozen time freezes the particles";
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheirObjectWorldParticlesStay) {
    ParticleSystem& local = Make(4, "local");
    ParticleSystem& world = Make(4, "world");
    for (ParticleSystem* ps : {&local, &world}) {
        ps->shape = ParticleShape::Point;
        ps->startSpeed = {0.0f, 0.0f};
        ps->burstCount = 1;
        ps->GetTransform().SetPosition({5, 0, 0});
    }
    // The space has to be set before Play, because the burst's positions are stored in that space
    // when it is emitted.
    world.simulationSpace = ParticleSpace::World;
    local.Play();
    world.Play();
    // The objects move after the burst with no tick between, so a difference can come only from
    // the space. The local particle is stored at the origin and follows to (5, 3, 0); the world
    // one was stored at (5, 0, 0).
    for (ParticleSystem* ps : {&local, &world}) ps->GetTransform().SetPosition({5, 3, 0});
    auto worldPos = [](const ParticleSystem& ps) { return glm::vec3(ps.SimulationToWorld() * glm::vec4(ps.Particles()[0].position, 1.0f)); };
    EXPECT_EQ(worldPos(local), glm::vec3(5, 3, 0));
    EXPECT_EQ(worldPos(world), glm::vec3(5, 0, 0));
}

TEST_F(ParticleSystemTest, CodeSetParticlesPersistAndAreTruncatedToCapacity) {
    ParticleSystem& beam = Make(5);
    std::vector<Particle> row(7);
    for (int i = 0; i < 7; ++i) {
        row[static_cast<std::size_t>(i)].position = {0, 0, 2.0f * static_cast<float>(i)};
        row[static_cast<std::size_t>(i)].startSize3D = {0.001f, 0.001f, 2.0f};
        row[static_cast<std::size_t>(i)].startColor = ToColor32({1.0f, 0.5f, 0.0f, 1.0f});
    }
    // The first five of the seven are kept, so index 4 is the last, at z = 2 × 4 = 8. The system
    // has not been played; setting particles does not need it.
    beam.SetParticles(row);
    ASSERT_EQ(beam.ParticleCount(), 5);
    beam.Stop();
    Frames(120);  // particles made by code carry no lifetime of their own
    ASSERT_EQ(beam.ParticleCount(), 5);
    std::vector<Particle> out(10);
    // The buffer may be larger than the number alive; the return value tells how many entries were
    // filled.
    ASSERT_EQ(beam.GetParticles(out), 5);
    EXPECT_EQ(out[4].position, glm::vec3(0, 0, 8));
    EXPECT_EQ(beam.ParticleSize(out[4]), glm::vec3(0.001f, 0.001f, 2.0f));
    EXPECT_EQ(beam.ParticleColor(out[4]), (Color32{255, 128, 0, 255}));
    beam.SetParticles({});
    EXPECT_EQ(beam.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, OverLifeSizeAndFadeAndColourConversion) {
    ParticleSystem& ps = Make(1);
    ps.endSizeScale = 0.0f;
    ps.fadeOut = true;
    ps.startLifetime = {1.0f, 1.0f};
    ps.startSize = {2.0f, 2.0f};
    ps.burstCount = 1;
    ps.Play();
    // Simulate advances this system directly, without a scene tick. Halfway through the 1 s life,
    // size 2 shrinking to 0 gives 1, and the alpha has faded from 255 to about 128.
    ps.Simulate(0.5f);
    const Particle& p = ps.Particles()[0];
    EXPECT_NEAR(ps.ParticleSize(p).x, 1.0f, 1e-4f);
    EXPECT_NEAR(ps.ParticleColor(p).a, 128, 1);

    EXPECT_EQ(ToColor32({-1.0f, 2.0f, 0.5f, 0.0f}), (Color32{0, 255, 128, 0}));
    // Converting NaN to an integer is undefined in C++, so it has to be caught before the cast;
    // here it becomes 0.
    EXPECT_EQ(ToColor32({std::nanf(""), 1.0f, 1.0f, 1.0f}).r, 0);
    // Bytes survive the trip through floats only with rounding to nearest, as truncation could
    // turn a value just under 77 into 76.
    EXPECT_EQ(ToColor32(ToColor(Color32{1, 2, 254, 77})), (Color32{1, 2, 254, 77}));
}

TEST_F(ParticleSystemTest, CopiesOfATemplateGetTheirOwnStorageAndPlayOnEnable) {
    GameObject& tmpl = scene.CreateTemplate("burst");
    ParticleSystem& source = tmpl.AddComponent<ParticleSystem>(6);
    source.playOnEnable = true;
    source.burstCount = 3;
    // Copy enables the new object, and playOnEnable then emits its burst of 3 before any frame
    // runs.
    GameObject& a = scene.Copy(tmpl);
    GameObject& b = scene.Copy(tmpl);
    ParticleSystem* pa = a.GetComponent<ParticleSystem>();
    ParticleSystem* pb = b.GetComponent<ParticleSystem>();
    ASSERT_TRUE(pa && pb);
    EXPECT_EQ(source.ParticleCount(), 0) << "the template never plays";
    EXPECT_EQ(pa->ParticleCount(), 3);
    // Only 3 of the 10 fit into a's capacity of 6. That b stays at 3 shows the copies share no
    // storage, though both took the capacity from the template.
    pa->Emit(10);
    EXPECT_EQ(pa->ParticleCount(), 6);
    EXPECT_EQ(pb->ParticleCount(), 3);
    EXPECT_EQ(pb->MaxParticles(), 6);
}

}  // namespace
}  // namespace pindrow::testing
