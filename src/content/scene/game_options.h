// GameOptions: what the command line asks of a run, handed to the scene builder so the game scene
// can honour the data folder, the assets folder, the start level and the window size, and to the
// frame loops (headless, bot, record and replay, screenshots, statistics). Header only.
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
    // Keep nothing on disk: no preferences store, no analytics file (level checks).
    bool noStorage = false;
    // The folder holding catalogue.json, the level files and tuning.json (empty: the built-in one).
    std::string assetsDir;
    // Seed of the scene's random source.
    uint64_t seed = 1;
    // The game plays itself through the input snapshot.
    bool bot = false;
    // Start at this level number (0: the stored progress decides).
    int level = 0;
    // Levels to play in a row before exiting (0: no limit).
    int levels = 0;
    // Recorded-input file to write, or to play back instead of live input.
    std::string record;
    std::string replay;
    // Play every catalogue entry with the bot and print one row per level.
    bool verifyLevels = false;
    // Print one JSON line of run statistics at exit.
    bool stats = false;
    // Frames per second to hold the game to (0: the tuning's cap).
    int maxFps = 0;
    // Start in the clean-capture mode: the interface shrunk out of sight (V toggles it).
    bool video = false;
};

}  // namespace pindrow
