// The scene's clock as components read it: frame time (scaled and capped), unscaled frame time,
// physics step length, scaled and real time since start, time scale, frame count, target rate.
#pragma once

#include <cstdint>

namespace pindrow {

struct FrameTime {
    // Seconds of this frame, scaled by timeScale and capped at maxFrameTime × timeScale.
    // Inside physics-step hooks it is the physics step length.
    float frameTime = 0.0f;
    // Seconds of this frame as measured (or as given to a headless run), not scaled or capped.
    float unscaledFrameTime = 0.0f;
    // Length of one fixed physics step in scaled seconds.
    float physicsStep = 0.02f;
    // Scaled seconds since the scene started (sum of frame times).
    double sinceStart = 0.0;
    // Real seconds since the scene started, from the scene's clock.
    double realSinceStart = 0.0;
    // Multiplies frame time and physics time; 0 freezes both (routines on real time still run).
    float timeScale = 1.0f;
    // Frames begun since the scene started; the first Tick is frame 1.
    uint64_t frameCount = 0;
    // Frames per second the loop aims for; -1 lets the platform choose (vsync or unpaced).
    int targetFrameRate = -1;
    // Longest frame time a single frame may count, so a stall does not explode the simulation.
    float maxFrameTime = 1.0f / 3.0f;
    // Most physics steps one frame may run; time beyond that is dropped.
    int maxPhysicsStepsPerFrame = 8;
};

}  // namespace pindrow
