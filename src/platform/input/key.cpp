// Name tables of Key and GamepadButton, used by the recorded-input format and messages.
#include "platform/input/key.h"

#include <array>

namespace pindrow {
namespace {

// Converts keys and gamepad buttons to their file spellings by array index, and back by a linear
// search whose index becomes the enum value. Both arrays must therefore keep the enumerators'
// order.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
    "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "LeftArrow", "RightArrow",
    "UpArrow", "DownArrow", "Space", "Return", "Escape", "Tab", "Backspace", "LeftShift", "RightShift",
    "LeftControl", "RightControl", "LeftAlt", "RightAlt"};

// A name left out would still compile: std::array fills the tail with empty views.
constexpr std::array<std::string_view, kGamepadButtonCount> kButtonNames = {
    "A", "B", "X", "Y", "Back", "Start", "LeftShoulder", "RightShoulder", "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};

}  // namespace

std::string_view KeyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kKeyNames.size() ? kKeyNames[i] : kKeyNames[0];
}

std::optional<Key> ParseKey(std::string_view name) {
    // Starts at 1 to pass over "None"; "A" is found at 1, which is Key::A.
    for (std::size_t i = 1; i < kKeyNames.size(); ++i) {
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    }
    return std::nullopt;
}

std::string_view GamepadButtonName(GamepadButton button) {
    const auto i = static_cast<std::size_t>(button);
    // Index 0 is a real button here, so the fallback is a text that ParseGamepadButton does not
    // accept.
    return i < kButtonNames.size() ? kButtonNames[i] : std::string_view("?");
}

std::optional<GamepadButton> ParseGamepadButton(std::string_view name) {
    for (std::size_t i = 0; i < kButtonNames.size(); ++i) {
        if (kButtonNames[i] == name) return static_cast<GamepadButton>(i);
    }
    return std::nullopt;
}

}  // namespace pindrow
