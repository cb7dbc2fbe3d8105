// The frame loops of the executable: headless (fixed 1/60 s frames, manual clock, no window,
// GPU or sound device) and windowed (SDL window, GL renderer, sound, pausing on focus loss).
// Both add the same platform systems, then call the scene builder. Leans on the backends.
#pragma once

#include "app/pindrow/game_options.h"
#include "app/pindrow/scene_builder.h"

namespace pindrow {

// Exit codes: 0 done, 1 a usage or file error, 2 no display or no usable GPU.
constexpr int kExitOk = 0;
constexpr int kExitError = 1;
constexpr int kExitNoGpu = 2;

// Runs without a window until `options.frames` frames have run (or an interrupt).
int RunHeadless(const GameOptions& options, SceneBuilder build);
// Opens the window and runs until it closes, `options.frames` frames have run, or the screenshot
// is written. Errors are one line on stderr.
int RunWindowed(const GameOptions& options, SceneBuilder build);

}  // namespace pindrow
