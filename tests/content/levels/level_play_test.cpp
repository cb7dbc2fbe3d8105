// Headless play of every level of the shipped catalogue: a player who steers well (an oracle
// that steers toward the best pickup of each gate, onto muscle rows it needs and around fail
// obstacles, rising barriers and moving props) wins, and a player who never steers loses.
#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "character/choice_portal.h"
#include "character/meter_rules.h"
#include "ending/level_ending_multipl.h"
#include "content/levels/catalogue.h"
#include "content/levels/level_template_builder.h"
#include "content/levels/pieces/cannon_piece.h"
#include "content/levels/pieces/gate_piece.h"
#include "content/levels/pieces/level_row.h"
#include "content/levels/pieces/obstacle_piece.h"
#include "content/levels/pieces/riser_piece.h"
#include "platform/physics/box_collider.h"
#include "props/move_between_points.h"
#include "play_rig.h"
#include "scene_fixture.h"

namespace pindrow::testing {
namespace {

// Plays each case by installing one catalogue level in a PlayRig and ticking the scene at a fixed
// step until the verdict is set or a frame limit runs out. In the steered cases an OracleSteering
// component joins the scene. Every frame it adds up the distance walked, finds the nearest piece
// still ahead, asks Look which pickup leaves the best match, and shifts the active model sideways,
// moving props having the last word. The checks then read the verdict, the run-out steps and the
// choice gates from the street that was played.
std::filesystem::path AssetsDir() {
    return std::filesystem::path(PINDROW_SOURCE_DIR) / "assets";
}

// The six attributes and the muscle count, as the oracle predicts them.
struct Look {
    // hair holds HairType as a number: After writes 0, 1 and 2 for the three hair pickups and
    // FromStats casts the real enum, so the two must agree or scores go wrong without a compile
    // error.
    bool man = true;
    int32_t hair = 0;
    bool muscle = false;
    bool saya = false;
    bool heels = false;
    glm::vec4 colour{1.0f};
    int32_t muscleCount = 0;

    // Scores 0 to 6, one point per equal attribute. muscleCount is left out, which is why a target
    // look can be built with a count of 0.
    int Matches(const Look& t) const {
        return (man == t.man) + (hair == t.hair) + (muscle == t.muscle) + (saya == t.saya) + (heels == t.heels) +
               meter::SameHairColour(colour, t.colour);
    }
    // Works on a copy, so several pickups can be tried against the same current look. Hair kinds
    // dereference the pickup's colour and need one to be set.
    Look After(const GatePickup& p) const {
        Look l = *this;
        switch (p.kind) {
            case PickupKind::Hair: l.hair = 0; l.colour = *p.color; break;
            case PickupKind::ShortHair: l.hair = 1; l.colour = *p.color; break;
            case PickupKind::LesbianHair: l.hair = 2; l.colour = *p.color; break;
            case PickupKind::Skirt: l.saya = true; break;
            case PickupKind::Jeans: l.saya = false; break;
            case PickupKind::Muscle:
                // The body turns muscular only when the count reaches 5: from 4 one more pickup
                // sets the flag, from 2 it only moves the count to 3. The count stops at 5.
                l.muscleCount = std::min(l.muscleCount + 1, 5);
                l.muscle = l.muscle || l.muscleCount >= 5;
                break;
            // One such pickup clears the flag whatever the count, while the count drops by just
            // one and never below 0.
            case PickupKind::LoseMuscle: l.muscle = false; l.muscleCount = std::max(l.muscleCount - 1, 0); break;
            case PickupKind::HighHeels: l.heels = true; break;
            case PickupKind::Sneaker: l.heels = false; break;
            case PickupKind::Eggplant: l.man = true; break;
            case PickupKind::Peach: l.man = false; break;
            case PickupKind::LevelEnd: break;
        }
        return l;
    }
};

// Fills Look by position, so the order here has to follow the order in which Look declares its
// fields.
Look FromStats(CharacterStats& s, int32_t muscleCount) {
    return {s.man, static_cast<int32_t>(s.hairType), s.muscle, s.saya, s.heels, s.HairColor(), muscleCount};
}

// Steers the active model sideways, reading the level file and the character's real look.
class OracleSteering : public Behaviour<OracleSteering> {
public:
    // Units per second: at the test's 1/30 s frame the model shifts at most 0.5 sideways per
    // frame.
    static constexpr float kLateralSpeed = 15.0f;
    // Furthest sideways offset, to either side of the centre, that counts as a usable lane when
    // dodging.
    static constexpr float kCorridor = 4.0f;
    static constexpr float kModelHalf = 0.5f;
    static constexpr float kMargin = 0.6f;

    // Both pointers are borrowed and used unchecked in OnFrame, so they must be set before the
    // first tick and outlive the component.
    PlayRig* rig = nullptr;
    const LevelFile* level = nullptr;

    void OnFrame() override {
        const glm::vec3 p = rig->follower->GetTransform().Position();
        // Sums the follower's steps on the ground plane, so the total can be compared with the
        // pieces' `at` distances even where the track bends. The first frame only records a
        // position; otherwise the distance from the origin to the start would be counted.
        if (havePrevious) walked += glm::distance(glm::vec2(p.x, p.z), glm::vec2(previous.x, previous.z));
        previous = p;
        havePrevious = true;

        Transform& model = rig->Active().GetTransform();
        glm::vec3 local = model.LocalPosition();
        const float want = Desired(local.x);
        const float step = kLateralSpeed * Time().frameTime;
        // Limits the move to one frame's step, so the model slides to the wanted lane instead of
        // jumping there.
        local.x += std::clamp(want - local.x, -step, step);
        model.SetLocalPosition(local);
    }

private:
    // The lane that keeps clear of a blocker centred at `cx` reaching `half` to each side.
    static float Clear(float x, float cx, float half) {
        // Half width plus 0.5 for the model and 0.6 to spare. For a blocker at 0.5 with half 1.5
        // this is 2.6, giving edges at -2.1 and 3.1; from x = 0 the left edge is nearer and is
        // returned.
        const float block = half + kModelHalf + kMargin;
        if (std::abs(x - cx) >= block) return x;
        const float left = cx - block, right = cx + block;
        const bool leftOk = left >= -kCorridor, rightOk = right <= kCorridor;
        if (leftOk && (!rightOk || std::abs(left - x) <= std::abs(right - x))) return left;
        return right;
    }

    // Each loop below takes over only if its piece starts before bestAt, so the nearest unpassed
    // piece wins; at equal distances the earlier loop does, gates before muscle rows, obstacles
    // and risers. With nothing ahead the current x is kept.
    float Desired(float x) {
        Look now = FromStats(rig->manager->currentStats, rig->manager->currentMuscle);
        CharacterStats& targetStats = *rig->manager->targetStats;
        const Look target = FromStats(targetStats, 0);
        // The first piece not yet passed decides.
        float bestAt = 1e9f;
        float desired = x;
        const std::vector<const LevelGate*> gates = level->All<LevelGate>();
        for (std::size_t i = 0; i < gates.size(); ++i) {
            const LevelGate& g = *gates[i];
            // A piece stays current until 1.5 beyond its position: a gate at 40 is dropped once
            // more than 41.5 has been walked.
            if (g.at + 1.5f < walked || g.at >= bestAt) continue;
            bestAt = g.at;
            // A locked gate still sets bestAt, so pieces behind it stay out of the decision, but
            // it is not scored again.
            auto locked = choices.find(i);
            if (locked != choices.end()) {
                desired = locked->second;
                continue;
            }
            int best = -1, bestScore = -1;
            for (std::size_t k = 0; k < g.pickups.size(); ++k) {
                const int score = now.After(g.pickups[k]).Matches(target);
                // Strictly greater, so the first of equally good pickups is kept and the target
                // does not flicker between them.
                if (score > bestScore) bestScore = score, best = static_cast<int>(k);
            }
            desired = GatePickupOffset(static_cast<int>(g.pickups.size()), best);
            // Locks the lane over the last 6 units. Taking the pickup changes the look, and a
            // fresh score while the gate is still current could send the model toward a
            // neighbouring pickup.
            if (walked > g.at - 6.0f) choices[i] = desired;
        }
        for (const LevelRow* row : level->All<LevelRow>("muscleRow")) {
            const LevelRow& r = *row;
            // A row is ordered by its start but passed at its last pickup: three pickups from 50
            // at spacing 3 end at 56, so the row counts until 57.5.
            const float end = r.at + r.spacing * static_cast<float>(r.count - 1);
            if (end + 1.5f < walked || r.at >= bestAt) continue;
            bestAt = r.at;
            // Rows are dodged unless the target is muscular and the body is not yet, since an
            // unwanted row could spoil the match.
            desired = target.muscle && !now.muscle ? r.x : Clear(x, r.x, 1.2f);
        }
        for (const LevelObstacle* obstacle : level->All<LevelObstacle>()) {
            const LevelObstacle& o = *obstacle;
            if (o.at + 1.5f < walked || o.at >= bestAt) continue;
            bestAt = o.at;
            // Clear starts from the current x, so a model already clear of the obstacle keeps its
            // lane.
            desired = Clear(x, o.x, o.width * 0.5f);
        }
        for (const LevelRiser* riser : level->All<LevelRiser>()) {
            const LevelRiser& r = *riser;
            if (r.at + 1.5f < walked || r.at >= bestAt) continue;
            bestAt = r.at;
            desired = Clear(x, r.x, r.width * 0.5f);
        }
        return ClearOfMovers(x, desired);
    }

    // Sliders, blockers and hose nozzles close ahead: clear of the whole path when a side of the
    // track allows it, else clear of where the mover will stand when the runner reaches it.
    float ClearOfMovers(float x, float desired) {
        // Collected once, on the first frame that needs it; the list belongs to the street loaded
        // then.
        if (!scanned) {
            rig->loader->currentStreet->GetComponentsInChildren<MoveBetweenPoints>(movers, true);
            scanned = true;
        }
        const Transform& frame = rig->follower->GetTransform();
        for (MoveBetweenPoints* m : movers) {
            if (!m || !m->leftBoundary || !m->rightBoundary) continue;
            // In the follower's frame x is sideways and z is the distance ahead, so the test also
            // works after a bend. Only movers from 1.5 behind to 12 ahead matter.
            const glm::vec3 local = frame.InverseTransformPoint(m->GetTransform().Position());
            if (local.z < -1.5f || local.z > 12.0f) continue;
            const BoxCollider* box = m->GetObject().GetComponent<BoxCollider>();
            const float half = box ? box->size.x * 0.5f : 1.0f;
            const float a = frame.InverseTransformPoint(m->leftBoundary->GetTransform().Position()).x;
            const float b = frame.InverseTransformPoint(m->rightBoundary->GetTransform().Position()).x;
            const float block = half + kModelHalf + kMargin;
            // The whole stretch the mover can sweep. Ends at -1 and 1 with half 0.5 give a block
            // of 1.6 and a span from -2.6 to 2.6.
            const float lo = std::min(a, b) - block, hi = std::max(a, b) + block;
            if (lo >= -kCorridor || hi <= kCorridor) {
                if (desired > lo && desired < hi) {
                    // Takes the only edge inside the corridor, or the one nearer to the current x
                    // when both are.
                    desired = lo >= -kCorridor && (hi > kCorridor || std::abs(lo - x) <= std::abs(hi - x)) ? lo : hi;
                }
                continue;
            }
            const float arrive = std::max(local.z, 0.0f) / rig->follower->speed;
            // The phase runs over 0 to 2, out and back: 0 is at the left boundary, 1 at the right,
            // 2 at the left again. With T 0.5, moveSpeed 0.5 and arrival in 1 s the phase is 1, so
            // the mover is expected at b.
            const float t = std::fmod(m->T() + arrive * m->moveSpeed, 2.0f);
            const float at = a + (b - a) * (1.0f - std::abs(t - 1.0f));
            // The extra 0.4 leaves room for error in the predicted position.
            desired = Clear(desired, at, half + 0.4f);
        }
        return desired;
    }

    std::vector<MoveBetweenPoints*> movers;
    bool scanned = false;
    float walked = 0.0f;
    glm::vec3 previous{0.0f};
    bool havePrevious = false;
    // Locked lanes by the gate's index in level->All<LevelGate>().
    std::map<std::size_t, float> choices;
};

using PlayCase = std::tuple<int, bool>;  // level index, steers

class LevelPlay : public SceneTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(LevelPlay, SteeringWellWinsAndNeverSteeringLoses) {
    const auto [index, steers] = GetParam();
    CatalogueLoad load = LoadCatalogue(AssetsDir());
    ASSERT_TRUE(load.Ok());
    if (index >= static_cast<int>(load.catalogue.levels.size())) GTEST_SKIP() << "no such level";
    // A reference into `load`, which therefore has to stay alive for the whole run; the oracle
    // keeps a pointer to the same level.
    const LevelFile& level = load.catalogue.levels[static_cast<std::size_t>(index)];
    if (level.Find<LevelCannon>()) GTEST_SKIP() << level.file << " is a cannon stage, played by the cannon stage tests";

    PlayRig rig(scene);
    Catalogue one;
    one.levels = {level};
    rig.Install(one);
    ASSERT_TRUE(rig.loader->currentStreet.Alive());
    if (steers) {
        OracleSteering& oracle = scene.CreateObject("oracle").AddComponent<OracleSteering>();
        oracle.rig = &rig;
        oracle.level = &level;
    }
    rig.game->StartGame();

    constexpr float kFrame = 1.0f / 30.0f;
    // Time to walk the track plus ten seconds, in frames: 200 units at speed 10 gives about 900. A
    // run that never ends leaves the verdict empty and fails the comparison below.
    const int limit = static_cast<int>((level.TrackLength() / rig.follower->speed + 10.0f) / kFrame);
    int frames = 0;
    while (rig.verdict->verdict.empty() && frames < limit) {
        scene.Tick(kFrame);
        ++frames;
    }
    const Look final = FromStats(rig.manager->currentStats, rig.manager->currentMuscle);
    EXPECT_EQ(rig.verdict->verdict, steers ? "won" : "lost")
        << level.file << (steers ? " steered" : " not steered") << ": meter " << rig.manager->Fill() << ", matches "
        << final.Matches(FromStats(*rig.manager->targetStats, 0)) << ", walked to z "
        << rig.follower->GetTransform().Position().z << " in " << frames << " frames";
    std::vector<LevelEndingMultipl*> steps;
    rig.loader->currentStreet->GetComponentsInChildren<LevelEndingMultipl>(steps, true);
    // Makes sure the run-out was built, as the loop below would pass on an empty list.
    EXPECT_GT(steps.size(), 3u) << level.file;
    int paid = 0;
    for (LevelEndingMultipl* step : steps) {
        EXPECT_NEAR(step->GetTransform().Position().y, 0.0f, 0.25f) << level.file << ": the run-out stays in place";
        paid += step->hit ? 1 : 0;
    }
    // The remaining checks need a won run; the height of the steps is checked for both players.
    if (!steers) return;
    EXPECT_GT(paid, 0) << level.file << ": the run-out pays";
    // Every choice gate passed has taken its choices away and faded its panels.
    std::vector<ChoicePortal*> portals;
    rig.loader->currentStreet->GetComponentsInChildren<ChoicePortal>(portals, true);
    for (ChoicePortal* portal : portals) {
        EXPECT_FALSE(portal->disableObjects[0]->ActiveSelf()) << level.file << " " << portal->GetObject().Name();
        for (const Ref<MeshRenderer>& panel : portal->transparentMeshes) {
            EXPECT_FLOAT_EQ(panel->GetMaterial().BaseColor().a, ChoicePortal::kFadedAlpha) << level.file;
        }
    }
}

// Forty indices times two players. Indices past the end of the catalogue skip themselves, so the
// range has to grow if the catalogue exceeds 40 levels.
INSTANTIATE_TEST_SUITE_P(Catalogue, LevelPlay, ::testing::Combine(::testing::Range(0, 40), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<PlayCase>& info) {
                             // Names count from 1 while the index counts from 0: index 0 steered
                             // is level_1_steered.
                             return "level_" + std::to_string(std::get<0>(info.param) + 1) +
                                    (std::get<1>(info.param) ? "_steered" : "_unsteered");
                         });

}  // namespace
}  // namespace pindrow::testing
