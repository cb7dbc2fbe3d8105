// A service that plugs into a scene's frame loop (input, physics, rendering, preferences,
// haptics, analytics ...). The scene owns its systems and calls them at fixed points of each frame;
// components reach them with GetScene().GetSystem<T>().
#pragma once

namespace pindrow {

class Scene;

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Frame step 1: before anything else (the input snapshot is taken here).
    virtual void OnFrameBegin(Scene& scene) { (void)scene; }
    // Frame step 3, once per fixed step, after the components' OnPhysicsStep hooks.
    virtual void OnPhysicsStep(Scene& scene, float step) { (void)scene; (void)step; }
    // Frame step 6: draw the frame (window only).
    virtual void OnRender(Scene& scene) { (void)scene; }
    // Frame step 8, after deferred destruction: flush what was buffered during the frame.
    virtual void OnFrameEnd(Scene& scene) { (void)scene; }
    // The game quits or goes to the background: write everything now.
    virtual void OnSuspend(Scene& scene) { (void)scene; }
};

}  // namespace pindrow
