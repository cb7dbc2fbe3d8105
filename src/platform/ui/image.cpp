// Fill clamping and the fill geometry.
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"

namespace pindrow {
namespace {

// Builds the triangles for the visible part of an image in its local rectangle. Simple images and
// full fills become one quad, partial horizontal and vertical fills shrink the quad and its UVs
// together, and radial fills become a fan around the centre. BuildMesh relies on SetFillAmount to
// keep the amount in [0, 1].
constexpr float kPi = 3.14159265358979f;

void Quad(std::vector<UiVertex>& out, const UiRect& r, glm::vec2 uvMin, glm::vec2 uvMax) {
    const UiVertex bl{r.min, uvMin}, tr{r.Max(), uvMax};
    const UiVertex tl{{r.min.x, r.Max().y}, {uvMin.x, uvMax.y}}, br{{r.Max().x, r.min.y}, {uvMax.x, uvMin.y}};
    out.insert(out.end(), {bl, tl, tr, bl, tr, br});
}

// Where the ray from the centre at `angle` leaves the rectangle.
glm::vec2 EdgePoint(const UiRect& r, float angle) {
    const glm::vec2 half = r.size * 0.5f;
    const glm::vec2 dir(std::cos(angle), std::sin(angle));
    float t = 1e30f;
    // A direction almost parallel to an axis never reaches the sides across the other one, so its
    // near-zero component is skipped instead of divided by; the nearer hit is the border.
    if (std::fabs(dir.x) > 1e-7f) t = std::min(t, half.x / std::fabs(dir.x));
    if (std::fabs(dir.y) > 1e-7f) t = std::min(t, half.y / std::fabs(dir.y));
    return r.Center() + dir * t;
}

}  // namespace

// NaN is tested first because clamp would let it through.
void Image::SetFillAmount(float value) { fillAmount = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

void Image::BuildMesh(std::vector<UiVertex>& out) const {
    const RectTransform* rect = Rect();
    if (!rect) return;
    const UiRect r = rect->LocalRect();
    if (type == ImageType::Simple || fillAmount >= 1.0f) {
        Quad(out, r, {0, 0}, {1, 1});
        return;
    }
    if (fillAmount <= 0.0f) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        UiRect part = r;
        glm::vec2 uvMin(0.0f), uvMax(1.0f);
        part.size[axis] = r.size[axis] * fillAmount;
        if (fillOrigin == 1) {
            // The far edge stays put: a width of 200 from -100, filled to 0.25, becomes 50 wide
            // from 50, with u from 0.75 to 1, so the sprite is uncovered rather than squeezed.
            part.min[axis] = r.min[axis] + r.size[axis] - part.size[axis];
            uvMin[axis] = 1.0f - fillAmount;
        } else {
            uvMax[axis] = fillAmount;
        }
        Quad(out, part, uvMin, uvMax);
        return;
    }
    // Radial: a fan from the centre over the swept angle, clipped to the rectangle.
    if (r.size.x <= 0.0f || r.size.y <= 0.0f) return;
    const float origins[4] = {-kPi / 2, 0.0f, kPi / 2, kPi};
    const float start = origins[std::clamp(fillOrigin, 0, 3)];
    const float sweep = 2.0f * kPi * fillAmount * (fillClockwise ? -1.0f : 1.0f);
    std::vector<float> angles{start};
    const glm::vec2 half = r.size * 0.5f;
    const float cornerAngles[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x), std::atan2(-half.y, -half.x),
                                   std::atan2(-half.y, half.x)};
    // atan2 gives angles within one turn around zero, but a sweep can run from -pi/2 down towards
    // -5pi/2 or from pi up towards 3pi, so each corner is also tried one turn either way.
    for (int turn = -1; turn <= 1; ++turn) {
        for (float c : cornerAngles) {
            const float a = c + 2.0f * kPi * static_cast<float>(turn);
            const float along = (a - start) / sweep;  // in (0, 1) when the corner lies inside the sweep
            // Without these extra points a triangle would cut straight across a corner. On a
            // square, a clockwise quarter from the bottom runs from -90 to -180 degrees and picks
            // up the corner at -135, giving two triangles.
            if (along > 0.0f && along < 1.0f) angles.push_back(a);
        }
    }
    angles.push_back(start + sweep);
    // Sorts by progress along the sweep, which works in both directions because a negative sweep
    // flips the sign; the start and end stay in place.
    std::sort(angles.begin() + 1, angles.end() - 1, [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    auto vertex = [&](glm::vec2 p) { return UiVertex{p, (p - r.min) / r.size}; };
    const UiVertex centre = vertex(r.Center());
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        out.push_back(centre);
        out.push_back(vertex(EdgePoint(r, angles[i])));
        out.push_back(vertex(EdgePoint(r, angles[i + 1])));
    }
}

}  // namespace pindrow
