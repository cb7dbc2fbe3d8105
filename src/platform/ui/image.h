// Image: a coloured rectangle showing a sprite, optionally filled only in part (progress bars,
// the meter): horizontally, vertically or radially from an origin, by a fill amount kept in [0, 1].
// The renderer asks for BuildMesh: triangles in the rectangle's local space with sprite UVs.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"

namespace pindrow {

enum class ImageType : uint8_t { Simple, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };
// fillOrigin values per method.
enum FillOrigin : int {
    kFillOriginLeft = 0, kFillOriginRight = 1,    // Horizontal
    kFillOriginBottom = 0, kFillOriginTop = 1,    // Vertical
    kRadialOriginBottom = 0, kRadialOriginRight = 1, kRadialOriginTop = 2, kRadialOriginLeft = 3,  // Radial360
};

// One vertex of UI geometry: a point in the element's local space and its sprite UV (0..1, v up).
struct UiVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
};

class Image : public Behaviour<Image, Graphic> {
public:
    Sprite sprite;
    // Filled shows only fillAmount of the rectangle, by fillMethod from fillOrigin.
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    // Radial fills sweep clockwise from the origin (else counter-clockwise).
    bool fillClockwise = true;

    float FillAmount() const { return fillAmount; }
    // Stores the value clamped to [0, 1]; NaN stores 0.
    void SetFillAmount(float value);

    // Appends the visible part as triangles (three vertices each) in the local rectangle; nothing
    // when the element has no RectTransform or the fill is empty.
    void BuildMesh(std::vector<UiVertex>& out) const;

private:
    float fillAmount = 1.0f;
};

}  // namespace pindrow
