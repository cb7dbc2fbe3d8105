// InputBindings: which keys and gamepad controls make up each named axis and button. The
// defaults: "Horizontal" A/D and the arrows and the left stick's x; "Vertical" S/W and the arrows
// and the stick's y; "Jump" space and gamepad A; "Dash" left shift and gamepad X.
#pragma once

#include <string>
#include <vector>

#include "platform/input/key.h"

namespace pindrow {

enum class StickAxis { None, LeftX, LeftY };

struct AxisBinding {
    std::string name;
    std::vector<Key> negative;
    std::vector<Key> positive;
    StickAxis stick = StickAxis::None;
    // Stick deflection below this reads 0; above it the rest of the travel is rescaled to [0, 1].
    float deadZone = 0.19f;
};

struct ButtonBinding {
    std::string name;
    std::vector<Key> keys;
    std::vector<GamepadButton> pad;
};

struct InputBindings {
    std::vector<AxisBinding> axes;
    std::vector<ButtonBinding> buttons;

    // The game's bindings (see the file comment).
    static InputBindings Defaults();
    // Index of the axis / button with that name, or −1.
    int AxisIndex(std::string_view name) const;
    int ButtonIndex(std::string_view name) const;
};

}  // namespace pindrow
