// The frame order and the component callback order, in one place. Scene::Tick(seconds) runs:
//
//  1. frame begin: the scene's clock moves by the frame (a manual clock; nothing else moves it),
//     frame count + 1, frame time = min(seconds, maxFrameTime) × timeScale, clocks;
//     systems' OnFrameBegin (the input snapshot is taken here);
//  2. OnStart of every enabled component on an active object that has not started yet, in the
//     order they were enabled (components created during this step start in it too);
//  3. fixed steps while the accumulated frame time holds one (at most maxPhysicsStepsPerFrame):
//     OnPhysicsStep of every component, then systems' OnPhysicsStep (the physics world steps and
//     dispatches trigger, collision and controller-hit entries);
//  4. OnFrame; then routines waiting for the next frame or for elapsed seconds resume;
//  5. OnLateFrame;
//  6. systems' OnRender;
//  7. routines waiting for the end of the frame resume;
//  8. deferred destruction (disable hooks of the whole tree, then destroy hooks, then removal;
//     the memory of what earlier frames removed is freed first, a slice a frame), a pending
//     scene load, then systems' OnFrameEnd (pending preference writes are flushed).
//
// Outside Tick, hooks run synchronously inside the call that causes them:
//  - AddComponent on an active object: OnCreate, then OnEnable (when enabled);
//  - activating an object (SetActive, SetParent under an active parent, Copy): for each object of
//    the tree that becomes active, parent first, each of its components in order: OnCreate the
//    first time, then OnEnable when enabled;
//  - deactivating: OnDisable of every enabled component below, parent first; their routines end;
//    their own enabled flags stay as they are;
//  - SetEnabled on a component of an active object: OnEnable or OnDisable.
// Per-frame hooks run in the order the components were started (or re-enabled), and only for
// component types that override them. A component enabled during a walk joins the next one.
#pragma once
