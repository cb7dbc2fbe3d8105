// JetSweep: swings a water jet back and forth across the track and gives it its consequence: the
// first time in a while the jet meets the runner's model, the water shoves the model sideways
// along the jet (shoveDistance over shoveTime, kept within the steering's corridor) and shows
// the "Soaked!" label rising over its head. When the level is won or failed the jet dissolves
// (WaterBeam::DisablePrepare) and is removed once the dissolve is through. Leans on the scene
// core, the props' water beam, the runner's steering and GameManager's events.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"

namespace pindrow {

class WaterBeam;

class JetSweep : public Behaviour<JetSweep> {
public:
    // The jet, a child of this object; its local yaw is swung about `baseYaw`.
    Ref<WaterBeam> beam;
    float baseYaw = 90.0f;
    // Half the swing, in degrees, and full swings per second.
    float sweepDegrees = 30.0f;
    float sweepSpeed = 0.35f;
    // Where in its swing the jet starts, in [0, 1).
    float phase = 0.0f;
    // The layer of the runner's models.
    LayerMask runnerLayer;
    float shoveDistance = 2.0f;
    float shoveTime = 1.0f / 3.0f;
    // Seconds after a shove before the jet can shove again.
    float cooldown = 1.0f;
    // The label shown over the shoved model, hidden at start.
    Ref<GameObject> label;
    float labelHeight = 3.2f;
    float labelRise = 1.5f;
    float labelTime = 0.9f;

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    // The jet's yaw this frame, and whether a shove is under way.
    float Yaw() const;
    bool Shoving() const { return shoveLeft > 0.0f; }

    void VisitRefs(RefVisitor& visitor) override {
        visitor(beam);
        visitor(label);
        visitor(shoved);
    }

private:
    void Stop();
    void StartShove(GameObject& model);

    float time = 0.0f;
    bool stopped = false;
    float removeIn = -1.0f;
    Ref<GameObject> shoved;
    float shoveLeft = 0.0f;
    float shoveSign = 0.0f;
    float sinceShove = 1e9f;
    float labelLeft = 0.0f;
};

}  // namespace pindrow
