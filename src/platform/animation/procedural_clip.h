// ProceduralClip: a pose clip computed from time rather than stored keys: a run cycle, idle
// breathing, a dance, a fall onto the back, and a scale pop of the model root. Leans on pose.h.
#pragma once

#include "platform/animation/pose.h"

namespace pindrow {

// What a clip may know besides its time when it is sampled.
struct PoseContext {
    // The state's playback speed multiplier (its speed times its speed parameter).
    float speed = 1.0f;
    // The state's style flag (a bool parameter named by the clip, true when it has none).
    bool style = true;
    // Rest height of the Hips above the root, for clips that lower the body (0 when unknown).
    float hipsHeight = 0.0f;
};

class ProceduralClip {
public:
    enum class Kind { Run, Idle, Dance, Die, Pop };

    // The kinds, with the look tuned for models about 5 units tall. `amplitude` scales every
    // angle (run, idle, dance, die) or the overshoot of the root (pop).
    // Run: legs and arms swing in opposition, the torso leans in, the hips bob; the cycle and the
    // swing both grow with PoseContext::speed; style false adds a hip sway (the "Man" flag).
    static ProceduralClip Run(float cycleSeconds = 0.7f, float swingDegrees = 38.0f);
    // Idle: slow breathing of the torso, head and arms.
    static ProceduralClip Idle(float breathSeconds = 3.0f);
    // Dance: swaying hips, raised waving arms, bobbing head, stepping legs.
    static ProceduralClip Dance(float beatSeconds = 1.0f);
    // Die: falls onto its back over `fallSeconds` and then lies still (does not loop).
    static ProceduralClip Die(float fallSeconds = 0.9f);
    // Pop: a short scale bounce of the model root (does not loop).
    static ProceduralClip Pop(float seconds = 0.35f, float overshoot = 0.3f);

    // The pose at `time` seconds of clip time (wrapped when looping, held at the end otherwise).
    void Sample(float time, const PoseContext& context, Pose& out) const;

    Kind kind = Kind::Idle;
    // Seconds of one pass; normalized time is clip time over this.
    float length = 1.0f;
    bool loop = true;
    float amplitude = 1.0f;
    // Hash of the bool parameter read into PoseContext::style (0: none).
    int styleParameter = 0;
};

}  // namespace pindrow
