// TargetPicture: the play page's picture of the look the level asks for, as six short lines —
// body, hair style in its colour, muscles, skirt, shoes — refreshed whenever the page is shown
// and whenever the level's target changes. Leans on the character manager's target look and UI
// labels and images.
#pragma once

#include <array>
#include <memory>

#include "character/character_stats.h"
#include "platform/core/behaviour.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pindrow {

class TargetPicture : public Behaviour<TargetPicture> {
public:
    // One line per attribute: body, hair, muscles, skirt, shoes.
    std::array<Ref<Text>, 5> lines;
    // The swatch of the hair colour.
    Ref<Image> hairSwatch;

    void OnEnable() override;
    // Follows the target look while the page is up (it changes only when a level is prepared).
    void OnFrame() override;
    void VisitRefs(RefVisitor& visitor) override {
        for (auto& line : lines) visitor(line);
        visitor(hairSwatch);
    }

    // The line texts of a look, in order.
    static std::array<const char*, 5> Describe(const CharacterStats& look);

private:
    void Refresh();
    const CharacterStats* shown = nullptr;
};

}  // namespace pindrow
