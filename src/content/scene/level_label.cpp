// The level caption of a page.
#include "content/scene/level_label.h"

namespace pindrow {

void LevelLabel::OnEnable() {
    if (player && label) label->SetText(prefix + std::to_string(player->level));
}

}  // namespace pindrow
