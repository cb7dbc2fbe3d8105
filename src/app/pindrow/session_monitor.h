// SessionMonitor: watches a running game from the frame loop — when a level starts and ends, its
// verdict, meter, coins and frames — prints progress lines on stderr, and gathers the run's
// statistics (frame times, allocations in the frames after each level's preparation, memory).
// Reads game state only. Leans on the game scene's handles and the allocation counter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/scene/game_scene.h"

namespace pindrow {

class Scene;

struct LevelOutcome {
    // The player's level number when the level started.
    int level = 0;
    bool won = false;
    float meter = 0.0f;
    // Coins the player gained from the start of the level to the next menu (run-out and diamonds
    // included).
    int coins = 0;
    // Frames from the tap to play to the level's end.
    int frames = 0;
};

class SessionMonitor {
public:
    // `progress` prints a line on stderr for every level that ends.
    SessionMonitor(Scene& scene, GameScene game, bool progress);

    // Call around every Tick: Before takes the allocation count, After the frame's duration
    // (microseconds of wall time) and looks at what the frame changed.
    void BeforeFrame();
    void AfterFrame(double frameMicros);
    // Finishes the level entry still open (at the end of the run).
    void Finish();

    // Levels finished so far (entries whose next menu has appeared, or that Finish closed).
    const std::vector<LevelOutcome>& Levels() const { return levels; }
    // Levels that have ended (verdict known), including one whose payout is still running.
    int EndedLevels() const { return ended; }
    // True while a level is being played.
    bool Playing() const { return playing; }
    // Frames since the current level started (0 when none is being played).
    int PlayFrames() const { return playing ? static_cast<int>(frame - startFrame) : 0; }

    // One JSON line: frames, sim_seconds, wall_seconds, frame_us_mean, frame_us_p99,
    // allocs_per_frame (all, the graphics driver's included), game_allocs_per_frame (the game's
    // own), peak_rss_mb, levels.
    std::string StatsJson(double wallSeconds);

private:
    Scene& scene;
    GameScene game;
    bool progress;
    std::vector<LevelOutcome> levels;
    LevelOutcome current;
    bool open = false;      // an entry waits for its next menu
    bool playing = false;
    int ended = 0;
    uint64_t frame = 0;
    uint64_t startFrame = 0;
    int coinsAtStart = 0;
    Ref<GameObject> lastLevelCopy;
    uint64_t allocsBefore = 0;
    uint64_t driverAllocsBefore = 0;
    uint64_t steadyAllocs = 0;
    uint64_t steadyDriverAllocs = 0;  // the part of steadyAllocs made inside the graphics driver
    uint64_t steadyFrames = 0;
    std::vector<float> frameMicros;
};

}  // namespace pindrow
