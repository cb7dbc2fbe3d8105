// What a camera's frustum keeps and drops: spheres in view, behind the camera, beyond the far
// plane, off to a side, and straddling an edge.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"

namespace pindrow {
namespace {

TEST(Frustum, KeepsWhatTheCameraCanSee) {
    Scene scene;
    GameObject& object = scene.CreateObject("Camera");
    object.GetTransform().SetPosition({0, 2, -10});
    auto& camera = object.AddComponent<Camera>();
    camera.fieldOfView = 60.0f;
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 100.0f;
    const float aspect = 0.5f;
    const Frustum frustum = Frustum::FromViewProjection(camera.ProjectionMatrix(aspect) * camera.ViewMatrix());

    // At 20 units ahead the view is tan(30°) × 20 ≈ 11.5 high and half that wide, each side.
    const struct {
        const char* name;
        glm::vec3 centre;
        float radius;
        bool kept;
    } cases[] = {
        {"straight ahead", {0, 2, 10}, 1.0f, true},
        {"behind the camera", {0, 2, -15}, 1.0f, false},
        {"just behind, reaching past the near plane", {0, 2, -10.8f}, 1.5f, true},
        {"beyond the far plane", {0, 2, 95}, 2.0f, false},
        {"straddling the far plane", {0, 2, 89}, 2.0f, true},
        {"far to the right", {15, 2, 10}, 1.0f, false},
        {"overlapping the right edge", {6.5f, 2, 10}, 1.0f, true},
        {"above the top", {0, 16, 10}, 1.0f, false},
    };
    for (const auto& c : cases) EXPECT_EQ(frustum.Overlaps(c.centre, c.radius), c.kept) << c.name;
}

}  // namespace
}  // namespace pindrow
