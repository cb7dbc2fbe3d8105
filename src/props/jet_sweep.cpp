// JetSweep: the swing, the shove and the label.
#include "props/jet_sweep.h"

#include <algorithm>
#include <cmath>

#include "flow/game_manager.h"
#include "movement/rigidbody_character.h"
#include "platform/core/frame_time.h"
#include "platform/core/scene.h"
#include "props/water_beam.h"

namespace pindrow {

namespace {

// Each frame the jet is swung, tested for a hit on the runner's layer, and then any shove and
// label under way are advanced by their own countdowns. A hit starts a shove only when none is
// running and the cooldown has passed. The end of the level stops the swing and cuts the shove
// short, while the label finishes its rise and the jet waits out a short removal delay.
constexpr float kTwoPi = 6.28318530718f;

// The object on the runner's layer that carries the steering: the hit collider's model.
GameObject* ModelOf(GameObject* object) {
    // The search starts at the hit object itself and climbs through its parents, so a collider
    // deep inside the model still finds it.
    for (GameObject* o = object; o; o = o->Parent()) {
        if (o->GetComponent<RigidbodyCharacter>()) return o;
    }
    return nullptr;
}

}  // namespace

void JetSweep::OnEnable() {
    GameManager::OnLevelWin.Unsubscribe<&JetSweep::Stop>(this);
    GameManager::OnLevelFail.Unsubscribe<&JetSweep::Stop>(this);
    GameManager::OnLevelWin.Subscribe<&JetSweep::Stop>(this);
    GameManager::OnLevelFail.Subscribe<&JetSweep::Stop>(this);
}

void JetSweep::OnDisable() {
    GameManager::OnLevelWin.Unsubscribe<&JetSweep::Stop>(this);
    GameManager::OnLevelFail.Unsubscribe<&JetSweep::Stop>(this);
    // A dissolving jet no longer hangs under this object: it leaves with the level.
    if (stopped) {
        if (WaterBeam* jet = beam.Get(); jet && !jet->GetObject().IsDestroyPending()) GetScene().Destroy(jet->GetObject());
    }
}

// With the default values the yaw starts at 90 degrees, reaches 120 after about 0.71 seconds, and
// a full swing takes about 2.86 seconds.
float JetSweep::Yaw() const { return baseYaw + sweepDegrees * std::sin(kTwoPi * (phase + time * sweepSpeed)); }

void JetSweep::Stop() {
    // Win and fail both lead here, so a second call must not restart the removal delay.
    if (stopped) return;
    stopped = true;
    shoveLeft = 0.0f;
    if (WaterBeam* jet = beam.Get()) {
        jet->DisablePrepare();
        removeIn = 0.5f;
    }
}

void JetSweep::StartShove(GameObject& model) {
    const WaterBeam* jet = beam.Get();
    const GameObject* frame = model.Parent();
    if (!jet || !frame) return;
    // Along the jet, across the runner's frame.
    const float along = glm::dot(jet->GetTransform().Forward(), frame->GetTransform().Right());
    // A jet pointing almost along the track has no clear side to push to. Returning before the
    // timers are set leaves the cooldown unspent, so the next frame can try again.
    if (std::abs(along) < 1e-3f) return;
    shoved = model;
    shoveSign = along > 0.0f ? 1.0f : -1.0f;
    shoveLeft = shoveTime;
    sinceShove = 0.0f;
    if (GameObject* text = label.Get()) {
        text->GetTransform().SetPosition(model.GetTransform().Position() + glm::vec3(0.0f, labelHeight, 0.0f));
        text->SetActive(true);
        labelLeft = labelTime;
    }
}

void JetSweep::OnFrame() {
    const float dt = Time().frameTime;
    if (stopped) {
        // A negative value means no removal is pending; crossing below zero destroys the jet once.
        if (removeIn >= 0.0f) {
            removeIn -= dt;
            if (removeIn < 0.0f) {
                if (WaterBeam* jet = beam.Get(); jet && !jet->GetObject().IsDestroyPending()) GetScene().Destroy(jet->GetObject());
            }
        }
    } else {
        time += dt;
        if (WaterBeam* jet = beam.Get()) {
            jet->GetTransform().SetLocalEulerAngles({0.0f, Yaw(), 0.0f});
            sinceShove += dt;
            // The cooldown counts from the start of a shove, not its end. The timer begins at a
            // huge value, so the first hit needs no wait.
            if (shoveLeft <= 0.0f && sinceShove >= cooldown) {
                GameObject* hit = jet->HitObject().Get();
                if (hit && runnerLayer.Contains(hit->Layer())) {
                    if (GameObject* model = ModelOf(hit)) StartShove(*model);
                }
            }
        }
    }
    if (shoveLeft > 0.0f) {
        GameObject* model = shoved.Get();
        // The last step is cut to the time left, so the steps add up to the full distance whatever
        // the frame rate. With 2 units over a third of a second and frames of 0.1, the moves are
        // 0.6, 0.6, 0.6 and 0.2, unless the corridor's edge stops them.
        const float step = std::min(dt, shoveLeft);
        shoveLeft -= step;
        if (model && shoveTime > 0.0f) {
            glm::vec3 local = model->GetTransform().LocalPosition();
            const RigidbodyCharacter* steering = model->GetComponent<RigidbodyCharacter>();
            const float limit = steering ? steering->maxX : 4.0f;
            local.x = std::clamp(local.x + shoveSign * shoveDistance * step / shoveTime, -limit, limit);
            model->GetTransform().SetLocalPosition(local);
        }
    }
    // Outside the stopped check, so a label shown just before the level ends still rises and is
    // hidden on time.
    if (labelLeft > 0.0f) {
        labelLeft -= dt;
        if (GameObject* text = label.Get()) {
            text->GetTransform().SetPosition(text->GetTransform().Position() + glm::vec3(0.0f, labelRise * dt, 0.0f));
            if (labelLeft <= 0.0f) text->SetActive(false);
        }
    }
}

}  // namespace pindrow
