// The frame loops of the executable: headless (fixed 1/60 s frames, or a replay's recorded
// frame times; manual clock; no window, GPU or sound device), windowed (SDL window, GL renderer, sound, pausing on focus loss) and the
// level check (every catalogue entry played by the bot, headless). Each adds the device systems,
// the game's services and the game scene, then plugs in the input: the window, the bot or a
// replay, recorded when asked. Leans on the backends, the game scene and the bot.
#pragma once

#include <filesystem>

#include "content/scene/game_options.h"
#include "content/scene/game_scene.h"

namespace pindrow {

// Exit codes: 0 done, 1 a usage or file error (or a level that cannot be won), 2 broken content,
// 3 no display or no usable GPU.
constexpr int kExitOk = 0;
constexpr int kExitError = 1;
constexpr int kExitContent = 2;
constexpr int kExitNoGpu = 3;

// Runs without a window until `options.frames` frames have run, `options.levels` levels are
// done (the last one's payout landed), the replay has ended (when no frame count is given), or
// an interrupt.
int RunHeadless(const GameOptions& options, const GameContent& content);
// Opens the window, loading the content of `assets` meanwhile (broken content throws
// ContentError), and runs until it closes, `options.frames` frames have run, the levels are done
// (the last one's payout landed) or the screenshot is written. Errors are one line on stderr.
int RunWindowed(const GameOptions& options, const std::filesystem::path& assets);
// Plays every entry of the main catalogue headless and without storage with the bot, an idle
// player and a noisy bot, and prints one row per level and the difficulty curve. 1 when the bot
// lost a level, the idle player did not lose one, or the noisy bot lost one of the first ten.
int RunVerifyLevels(const GameOptions& options, const GameContent& content);

}  // namespace pindrow
