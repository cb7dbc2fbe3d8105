// The 32 layers of a scene: a name table ("Default" = 0) and masks, sets of layers, used for
// collision filtering, queries and pickups ("is the other object's layer in the mask").
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace pindrow {

constexpr int kLayerCount = 32;

struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask All() { return {0xffffffffu}; }
    static constexpr LayerMask None() { return {0}; }
    static constexpr LayerMask Of(std::initializer_list<int> layers) {
        LayerMask m;
        for (int l : layers) m = m.With(l);
        return m;
    }
    // True when `layer` (0–31) is in the mask; false for any other number.
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (bits >> layer) & 1u;
    }
    constexpr LayerMask With(int layer) const {
        return layer >= 0 && layer < kLayerCount ? LayerMask{bits | (1u << layer)} : *this;
    }
    constexpr LayerMask Without(int layer) const {
        return layer >= 0 && layer < kLayerCount ? LayerMask{bits & ~(1u << layer)} : *this;
    }
    friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

class LayerNames {
public:
    LayerNames() { names[0] = "Default"; }
    // Names a layer (0–31); an out-of-range layer is ignored.
    void SetName(int layer, std::string_view name);
    // The layer's name, or "" when unnamed or out of range.
    std::string_view Name(int layer) const;
    // The layer with that name, or -1.
    int Find(std::string_view name) const;
    // The mask of the named layers; unknown names are skipped.
    LayerMask Mask(std::initializer_list<std::string_view> layerNames) const;

private:
    std::array<std::string, kLayerCount> names;
};

}  // namespace pindrow
