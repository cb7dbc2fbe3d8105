// SceneryBuilder: dresses a level from SceneryParams — open water with foam along the track,
// islands, hills, clouds and lamps as objects under one "scenery" object, and the sky's day or
// night look on the scene's RenderSettings and sun. None of it collides or casts a shadow; all of
// it shares a few meshes and materials, so it costs a handful of instanced draws. Leans on the
// core scene objects and the render data.
#pragma once

#include <memory>

#include "content/scenery/scenery_params.h"

namespace pindrow {

class GameObject;
class Light;
class Material;
class Mesh;
class RenderSettings;
class Scene;

class SceneryBuilder {
public:
    // Builds all the scenery `params` ask for under a new "scenery" object (a child of `parent`
    // when given) and returns it.
    static GameObject& Build(Scene& scene, GameObject* parent, const SceneryParams& params);

    static void BuildWater(Scene& scene, GameObject& root, const SceneryParams& params);
    // The foam bands as one mesh (nothing without at least two track points).
    static void BuildFoam(Scene& scene, GameObject& root, const SceneryParams& params);
    static void BuildIslands(Scene& scene, GameObject& root, const SceneryParams& params);
    static void BuildHills(Scene& scene, GameObject& root, const SceneryParams& params);
    static void BuildClouds(Scene& scene, GameObject& root, const SceneryParams& params);
    static void BuildLamps(Scene& scene, GameObject& root, const SceneryParams& params);
    // The scenery seen from a stage: islands, hills and clouds of `params` (with its `vista`
    // set) under a new "vista" object, a child of `parent`; no water, foam or lamps.
    static GameObject& BuildVista(Scene& scene, GameObject& parent, const SceneryParams& params);

    // Sets the sky's look on `settings`: by elevation, hemisphere light, and at night stars, a
    // moon toward `sun`'s light (when given) and that light made moonlight.
    static void ApplySky(RenderSettings& settings, Light* sun, const SceneryParams& params);

    // The foam mesh of `params`: a strip on each side of the track, opaque at the edge and clear
    // `foamWidth` out; empty with fewer than two track points.
    static std::shared_ptr<Mesh> FoamMesh(const SceneryParams& params);
};

}  // namespace pindrow
