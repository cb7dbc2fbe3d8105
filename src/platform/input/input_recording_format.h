// The recorded-input file format, version 1: plain text, one line per frame, written by
// InputRecorder and read by ReplayInputSource. It stores the RAW frames a source delivered, so a
// replay goes through the same fold as the live game and gives bit-identical snapshots.
//
//   pindrow-input 1                     first line: magic word and format version
//   # any text                          comment lines (anywhere after the first line); blank lines are skipped
//   W H [pad LX LY] EVENT*              one frame: window width and height in pixels, the gamepad
//                                       stick when a gamepad is connected, then the frame's events in order
//
// Events:  kd KEY | ku KEY             key down / up (KEY as in key.h: A..Z, 0..9, Space, LeftArrow ...)
//          bd BUTTON | bu BUTTON       gamepad button down / up (A, B, X, Y, Start ...)
//          pd ID X Y | pm ID X Y | pu ID X Y    pointer down / move / up (ID a 32-bit integer)
//          pc ID                       pointer canceled
// Numbers are decimal; floats are written in the shortest form that reads back to the same bits
// (std::to_chars), so a file round-trips exactly. Positions are window pixels, origin bottom-left,
// y up. Tokens are separated by single spaces. Non-finite numbers are rejected on reading.
#pragma once

#include <string>
#include <string_view>

#include "platform/input/raw_input_frame.h"

namespace pindrow {

constexpr int kInputRecordingVersion = 1;
constexpr std::string_view kInputRecordingMagic = "pindrow-input";

// The header lines of a version-1 file, each ending in '\n'.
std::string InputRecordingHeader();
// One frame as a line, without the trailing '\n'.
std::string EncodeInputFrame(const RawInputFrame& frame);
// Parses one frame line into `frame` (replacing it). On failure returns false and sets `error` to
// what was expected at which token; `frame` is then unspecified.
bool DecodeInputFrame(std::string_view line, RawInputFrame& frame, std::string& error);

}  // namespace pindrow
