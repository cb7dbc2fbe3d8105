// Layer name lookups.
#include "platform/core/layers.h"

namespace pindrow {

// Keeps names in a fixed table indexed by layer, where an empty string means unnamed.
void LayerNames::SetName(int layer, std::string_view name) {
    if (layer >= 0 && layer < kLayerCount) names[layer] = std::string(name);
}

std::string_view LayerNames::Name(int layer) const {
    return layer >= 0 && layer < kLayerCount ? std::string_view(names[layer]) : std::string_view();
}

int LayerNames::Find(std::string_view name) const {
    // Without this, an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i) {
        if (names[i] == name) return i;
    }
    return -1;
}

LayerMask LayerNames::Mask(std::initializer_list<std::string_view> layerNames) const {
    LayerMask m;
    // An unknown name gives -1, which With ignores, leaving the mask as it was.
    for (std::string_view n : layerNames) m = m.With(Find(n));
    return m;
}

}  // namespace pindrow
