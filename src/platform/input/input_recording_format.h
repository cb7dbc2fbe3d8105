// The recorded-input file format: plain text, one line per frame, written by InputRecorder and
// read by ReplayInputSource. It stores the RAW frames a source delivered, so a replay goes through
// the same fold as the live game and gives bit-identical snapshots. Version 2 (written) also
// stores each frame's time, so a replay steps the clock as the recorded run did; version 1 files
// (no frame times) are still read.
//
//   pindrow-input 2                     first line: magic word and format version (1 or 2)
//   # any text                          comment lines (anywhere after the first line); blank lines are skipped
//   T W H [pad LX LY] EVENT*            one frame (version 2): the frame's time in seconds as the
//                                       frame loop stepped it, window width and height in pixels,
//                                       the gamepad stick when a gamepad is connected, then the
//                                       frame's events in order
//   W H [pad LX LY] EVENT*              one frame (version 1): the same without the frame time
//
// Events:  kd KEY | ku KEY             key down / up (KEY as in key.h: A..Z, 0..9, Space, LeftArrow ...)
//          bd BUTTON | bu BUTTON       gamepad button down / up (A, B, X, Y, Start ...)
//          pd ID X Y | pm ID X Y | pu ID X Y    pointer down / move / up (ID a 32-bit integer)
//          pc ID                       pointer canceled
// Numbers are decimal; floats are written in the shortest form that reads back to the same bits
// (std::to_chars), so a file round-trips exactly. Positions are window pixels, origin bottom-left,
// y up. Tokens are separated by single spaces. Non-finite numbers are rejected on reading.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/input/raw_input_frame.h"

namespace pindrow {

// The version written; readers take every version from 1 up to it.
constexpr int kInputRecordingVersion = 2;
constexpr std::string_view kInputRecordingMagic = "pindrow-input";

// The header lines of a file of the current version, each ending in '\n'.
std::string InputRecordingHeader();
// One frame of the current version as a line, without the trailing '\n': the frame's time
// (seconds, finite and not negative) and the frame.
std::string EncodeInputFrame(const RawInputFrame& frame, float frameSeconds);
// Parses one frame line of a file of `version` into `frame` (replacing it) and `frameSeconds`
// (empty for version 1, which holds no frame times). On failure returns false and sets `error` to
// what was expected at which token; `frame` is then unspecified.
bool DecodeInputFrame(std::string_view line, int version, RawInputFrame& frame, std::optional<float>& frameSeconds,
                      std::string& error);

}  // namespace pindrow
