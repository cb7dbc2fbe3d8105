// GameOptions: what the command line asks of a run, handed to the scene builder so the game
// scene can honour the data folder, the seed and the window size. Header only; no dependencies.
#pragma once

#include <cstdint>
#include <string>

namespace pindrow {

struct GameOptions {
    // No window, GPU or sound device; fixed frames of 1/60 s.
    bool headless = false;
    // Frames to run before exiting; -1 runs until the window closes (or, headless, until interrupted).
    int frames = -1;
    // Write a PNG of frame `atFrame` to this file and exit (empty: no screenshot).
    std::string screenshot;
    int atFrame = 0;
    // Window size in screen coordinates (portrait by default).
    int width = 540;
    int height = 960;
    // Where preferences, the save file and analytics live (empty: the platform's default folder).
    std::string dataDir;
    // Seed of the scene's random source.
    uint64_t seed = 1;
};

}  // namespace pindrow
