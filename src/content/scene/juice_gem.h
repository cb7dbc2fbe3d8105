// DressGem: turns a reward diamond (a square image turned 45 degrees) into a cut gem: a dark rim,
// the stone, a light table toward the top corner, a shaded lower facet and a white glint. The
// facets are children of the diamond, so they fly and scale with it.
// Leans on UiKit.
#pragma once

#include "platform/render/color.h"
#include "platform/ui/image.h"

namespace pindrow {

class UiKit;

void DressGem(UiKit& ui, Image& diamond, Color stone);

}  // namespace pindrow
