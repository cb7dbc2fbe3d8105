// CanvasScaler: scales a screen-space canvas so that layouts made for the portrait reference
// resolution (1080 × 1920) fit any window. The scale factor blends, in log space, between
// matching the width (matchWidthOrHeight = 0, the default: the canvas is always 1080 units wide
// and grows or shrinks in height with the window's aspect) and matching the height (1).
// Without a scaler a canvas is one unit per window pixel.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/ui/ui_changes.h"

namespace pindrow {

class CanvasScaler : public Behaviour<CanvasScaler> {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;

    // Window pixels per canvas unit for a window of `screenSize` pixels (1 for a degenerate size).
    float ScaleFactor(glm::vec2 screenSize) const;
    // Found by the UI index without dynamic_cast.
    static const ComponentFamily kFamily;
    const ComponentFamily* Family() const override { return &kFamily; }

private:
    UiChanges::Mark<UiChanges::kCanvases> mark;
};

}  // namespace pindrow
