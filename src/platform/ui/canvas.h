// Canvas: the root of a tree of user-interface elements and its place in the draw order.
// A screen-space overlay canvas covers the window: the UI system places its object at the window
// centre in window pixels, scaled by its CanvasScaler (if any), with a rectangle of the window
// size in canvas units. A world-space canvas is an ordinary object in the 3D world (the meter
// above the character): its rectangle is its own size delta, placed by its Transform.
// A Canvas below another canvas is part of the outer one; only root canvases have an order.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/ui/ui_changes.h"

namespace pindrow {

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Behaviour<Canvas> {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    // Overlay canvases are drawn in increasing order (ties: creation order), later ones on top.
    int sortingOrder = 0;

    bool IsWorldSpace() const { return renderMode == CanvasRenderMode::WorldSpace; }
    // Window pixels per canvas unit, as last laid out (1 for world-space canvases and before the
    // first layout).
    float ScaleFactor() const { return scaleFactor; }
    // True when no Canvas sits above this one.
    bool IsRoot() const;
    // Found by the UI index without dynamic_cast.
    static const ComponentFamily kFamily;
    const ComponentFamily* Family() const override { return &kFamily; }

    // The UI system keeps its canvas list until one is enabled (a hidden canvas stays in it,
    // skipped, so hiding one costs nothing).
    void OnEnable() override { UiChanges::Note(UiChanges::kCanvases); }
    void OnDestroy() override { mark.Removed(); }

private:
    friend class UiSystem;
    float scaleFactor = 1.0f;
    UiChanges::Mark<UiChanges::kCanvases> mark;
};

}  // namespace pindrow
