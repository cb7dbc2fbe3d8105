// StageScreen: the screen-space layer a stage draws its own controls on (a joystick, the hint
// hand), made in code under the stage's root, and the hint hand on it. Leans on the UI layer.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "content/stages/common/stage_hint.h"
#include "platform/render/color.h"
#include "platform/ui/image.h"

namespace pindrow {

class GameObject;
class Scene;

class StageScreen {
public:
    // A screen-space canvas over the pages, with the 1080 x 1920 reference scaling, as a child
    // "Stage screen" of `parent`.
    static GameObject& Canvas(Scene& scene, GameObject& parent);
    // A plain image on `parent`, anchored at `anchor` (0..1 each), not a raycast target.
    static Image& Picture(Scene& scene, GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset,
                          Color color, bool circle);
    // The hint at `anchor`: a hand (finger, palm, thumb and cuff, outlined) showing `gesture`
    // over `caption`; it also hides when the level ends or a new one is prepared.
    static StageHint& Hint(Scene& scene, GameObject& canvas, glm::vec2 anchor, StageHint::Gesture gesture, const std::string& caption);
};

}  // namespace pindrow
