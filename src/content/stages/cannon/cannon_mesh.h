// CannonMesh: the cannon's barrel, built in code: a closed tube along +z from the breech (z = 0)
// to the muzzle, with blend shape 0 ("Swell") that bulges it before each shot, most at the breech.
// Leans on MeshBuilder and Mesh.
#pragma once

#include <memory>

#include "platform/render/mesh.h"

namespace pindrow {

class CannonMesh {
public:
    // Share of the radius the barrel grows by at full swell (weight 100), at the breech.
    static constexpr float kSwell = 0.35f;

    // A barrel of `radius` and `length` with its swell shape (index 0).
    static std::shared_ptr<Mesh> Build(float radius = 0.5f, float length = 2.4f, int segments = 20);
};

}  // namespace pindrow
