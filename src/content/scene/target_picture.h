// TargetPicture: the play page's picture of the look the level asks for — a small figure drawn
// from rounded UI shapes in the models' colours: hair in the target colour and style (long hair
// falling behind the shoulders, a short cap, or an undercut with its side-swept fringe), the
// head, a torso that is slimmer for the woman and broader with muscles, a skirt or trousers, and
// heels or sneakers, and a face (eyes, brows and mouth; lashes and fuller lips on the woman). It
// follows the character manager's target look, so it is redrawn whenever a level is prepared.
// Leans on the character manager, the model colours and UI images.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "character/character_stats.h"
#include "content/models/model_style.h"
#include "platform/core/behaviour.h"
#include "platform/ui/image.h"

namespace pindrow {

class UiKit;

class TargetPicture : public Behaviour<TargetPicture> {
public:
    // The figure's parts, in drawing order (back to front). The face comes last, so a fringe or
    // a cap never hides it.
    enum Part {
        HairBack, LeftLeg, RightLeg, LeftShoe, RightShoe, LeftHeel, RightHeel, SkirtTop, SkirtHem, Torso, LeftArm, RightArm,
        Head, HairCap, ShavedSides, Fringe, LeftEye, RightEye, LeftBrow, RightBrow, LeftLash, RightLash, Mouth, kPartCount
    };
    std::array<Ref<Image>, kPartCount> parts;
    // The colours of skin, clothes and shoes (the hair takes the target's colour).
    ModelStyle colours;

    // Builds the figure's parts into `frame` (feet at its bottom centre) and adds the picture to
    // `frame`'s object.
    static TargetPicture& Build(UiKit& ui, GameObject& frame);

    void OnEnable() override;
    // Follows the target look while the page is up.
    void OnFrame() override;
    void VisitRefs(RefVisitor& visitor) override {
        for (auto& part : parts) visitor(part);
    }

    // Where one part of a look's figure sits, in figure units (feet at y = 0, x = 0 the middle).
    struct Shape {
        bool shown = false;
        glm::vec2 centre{0.0f};
        glm::vec2 size{0.0f};
        float radius = 0.0f;
        float degrees = 0.0f;
        Color color{1.0f};
    };
    // The figure of `look`, part by part.
    std::array<Shape, kPartCount> Layout(const CharacterStats& look) const;

private:
    void Refresh();
    const CharacterStats* shown = nullptr;
    int shownKey = -1;
    Color shownHair{0.0f};
};

}  // namespace pindrow
