// Camera: the perspective view the scene is drawn from. It looks along its object's forward (+z)
// with the object's up and its right (+x) to the right of the screen, so the world is shown
// left-handed. Screen points are window pixels with the origin at the bottom-left, as the input
// snapshot gives them. Leans on the core component model and Ray.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/render/color.h"
#include "platform/render/ray.h"

namespace pindrow {

class Scene;

// What the camera clears to before drawing.
enum class CameraClear : uint8_t { Sky, SolidColor };

class Camera : public Behaviour<Camera> {
public:
    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClear clearFlags = CameraClear::Sky;
    // The clear colour when clearFlags is SolidColor.
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    // World to view space (OpenGL convention: the view looks down −z, +x right). It mirrors the
    // world, so front faces appear clockwise on screen (see MeshBuilder).
    glm::mat4 ViewMatrix() const;
    // View to clip space for a viewport of `aspect` = width / height.
    glm::mat4 ProjectionMatrix(float aspect) const;
    // A world point in screen pixels (x, y) for a screen of `screenSize`, z its distance in front
    // of the camera (negative behind it).
    glm::vec3 WorldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const;
    // The ray from the camera through screen point `screen` (pixels, bottom-left origin).
    Ray ScreenPointToRay(glm::vec2 screen, glm::vec2 screenSize) const;

    // The camera the scene is drawn from: the first enabled camera on an active object tagged
    // "MainCamera", else the first enabled one; nullptr when there is none. The cameras of the
    // scene are looked up again only after one came, went, or was enabled or disabled, so a
    // steady frame asks a handful of them and allocates nothing.
    static Camera* Main(const Scene& scene);

    // The scene's list for Main is made again after a camera is enabled, disabled or destroyed.
    void OnEnable() override { NoteChange(); }
    void OnDisable() override { NoteChange(); }
    void OnDestroy() override { NoteChange(); }

private:
    void NoteChange();
};

}  // namespace pindrow
