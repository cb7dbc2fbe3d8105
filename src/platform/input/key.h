// The keys the game can read, as our own small enumeration (backends map their key codes onto it),
// and the gamepad buttons. Names are the spellings used in recorded-input files.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pindrow {

enum class Key : uint8_t {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    Space, Return, Escape, Tab, Backspace,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count
};
constexpr int kKeyCount = static_cast<int>(Key::Count);

enum class GamepadButton : uint8_t {
    A = 0, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DPadUp, DPadDown, DPadLeft, DPadRight,
    Count
};
constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);

// The file spelling of a key ("A", "7", "Space", "LeftArrow"); "None" for None and out-of-range values.
std::string_view KeyName(Key key);
// The key spelled `name` (exact, case-sensitive), or nothing. "None" and "Count" are not keys.
std::optional<Key> ParseKey(std::string_view name);
// The file spelling of a gamepad button ("A", "Start", "DPadUp").
std::string_view GamepadButtonName(GamepadButton button);
// The gamepad button spelled `name`, or nothing.
std::optional<GamepadButton> ParseGamepadButton(std::string_view name);

}  // namespace pindrow
