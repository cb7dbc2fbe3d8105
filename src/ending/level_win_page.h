// LevelWinPage: the win page's content, filled in each time the page is shown: "Level N", the
// level's place in its group of four (filled segments and one highlight) and two stage pictures
// taken in a cycle. Leans on Player (the level number) and UI images and labels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "progress/player.h"

namespace pindrow {

class LevelWinPage : public Behaviour<LevelWinPage> {
public:
    // Shows "Level " followed by the level number.
    Ref<Text> levelText;
    // Stage pictures, used in a cycle.
    std::vector<Sprite> levelImages;
    // Shows the current and the next stage picture.
    Ref<Image> currentLevelImage;
    Ref<Image> nextLevelImage;
    // One progress segment per level of a group of four.
    std::vector<Ref<Image>> fillImages;
    // One highlight per segment (entries missing at the end are skipped).
    std::vector<Ref<GameObject>> particles;
    // Source of the level number.
    Ref<Player> player;
    // The current level's place in its group, 0 to 3.
    int32_t fillIndex = 0;

    // Fills the page for player.level: segments before the level full, the rest empty, the
    // level's highlight shown, the pictures of its group, the label. Nothing without a player.
    void OnEnable() override;
    // Pictures for group number i mod 4: entries i − 1 → i when 1 <= i < count, else the last
    // entry → entry 0. Nothing when there are no pictures.
    void SetImages(int32_t i);

    void VisitRefs(RefVisitor& visitor) override {
        visitor(levelText);
        visitor(currentLevelImage);
        visitor(nextLevelImage);
        visitor(fillImages);
        visitor(particles);
        visitor(player);
    }

private:
    void ShowHighlight(std::size_t n, bool shown);
    void Fill(std::size_t n, float amount);
};

}  // namespace pindrow
