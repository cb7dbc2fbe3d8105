// SkyGradient: the sky as a vertical gradient of two or three colours from the top of the screen
// to the bottom, the middle one (when used) at half height. Leans on Material for sky assets.
#pragma once

#include "platform/render/color.h"

namespace pindrow {

class Material;

struct SkyGradient {
    Color top{0.35f, 0.6f, 0.95f, 1.0f};
    Color middle{0.7f, 0.85f, 1.0f, 1.0f};
    Color bottom{0.95f, 0.97f, 1.0f, 1.0f};
    bool useMiddle = false;

    // The colour at `height` from 0 (bottom of the screen) to 1 (top), clamped.
    Color Evaluate(float height) const;

    // The gradient a sky material describes: "_TopColor", "_BottomColor", and "_MiddleColor" when
    // the material has it.
    static SkyGradient FromMaterial(const Material& material);
    static constexpr const char* kTopColor = "_TopColor";
    static constexpr const char* kMiddleColor = "_MiddleColor";
    static constexpr const char* kBottomColor = "_BottomColor";
};

}  // namespace pindrow
