// The default bindings and the name lookups.
#include "platform/input/input_bindings.h"

namespace pindrow {

// Builds the default tables and finds an entry by a linear, case-sensitive scan in which the first
// match wins. The position found also indexes the snapshot's axes and buttons, so the push order
// matters: Horizontal is 0, Vertical 1.
InputBindings InputBindings::Defaults() {
    InputBindings b;
    b.axes.push_back({"Horizontal", {Key::A, Key::LeftArrow}, {Key::D, Key::RightArrow}, StickAxis::LeftX, 0.19f});
    b.axes.push_back({"Vertical", {Key::S, Key::DownArrow}, {Key::W, Key::UpArrow}, StickAxis::LeftY, 0.19f});
    b.buttons.push_back({"Jump", {Key::Space}, {GamepadButton::A}});
    b.buttons.push_back({"Dash", {Key::LeftShift}, {GamepadButton::X}});
    return b;
}

int InputBindings::AxisIndex(std::string_view name) const {
    for (std::size_t i = 0; i < axes.size(); ++i) {
        if (axes[i].name == name) return static_cast<int>(i);
    }
    // Test for this before indexing: cast to std::size_t it becomes a huge value.
    return -1;
}

int InputBindings::ButtonIndex(std::string_view name) const {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace pindrow
