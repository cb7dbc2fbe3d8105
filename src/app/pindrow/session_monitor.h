// SessionMonitor: watches a running game from the frame loop — when a level starts and ends, its
// verdict, meter, coins and frames — prints progress lines on stderr, and gathers the run's
// statistics (frame times, allocations in the frames after each level's preparation, memory).
// Its memory does not grow with the number of frames.
// Reads game state only. Leans on the game scene's handles and the allocation counter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/pindrow/frame_time_histogram.h"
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
    // The runner's look when the level ended: body state (0-7), hair style (0-2), heels, and the
    // hair colour as 0xRRGGBB. Plain values: outcomes travel between processes as bytes.
    int state = 0;
    int hair = 0;
    bool heels = false;
    uint32_t hairColor = 0;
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
    // Levels that have ended and whose payout has landed: every reward diamond of a win has paid
    // (and the game has saved it), or the next menu has appeared.
    int LevelsPaidOut() const { return static_cast<int>(levels.size()) + (open && paidOut ? 1 : 0); }
    // True while a level is being played.
    bool Playing() const { return playing; }
    // Frames since the current level started (0 when none is being played).
    int PlayFrames() const { return playing ? static_cast<int>(frame - startFrame) : 0; }

    // One JSON line: frames, sim_seconds, wall_seconds, frame_us_mean, frame_us_p99, frame_us_max,
    // allocs_per_frame (all, the graphics driver's included), game_allocs_per_frame (the game's
    // own), peak_rss_mb, shadow_frames (with a renderer: the share of drawn frames at each shadow
    // quality), levels (each with its verdict, meter, coins, frames, look).
    std::string StatsJson(double wallSeconds);

private:
    // True while a reward diamond of the win page is still on its way to the coin counter.
    bool DiamondsFlying() const;

    Scene& scene;
    GameScene game;
    bool progress;
    std::vector<LevelOutcome> levels;
    LevelOutcome current;
    bool open = false;      // an entry waits for its next menu
    bool paidOut = false;   // the open entry's reward diamonds have all landed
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
    // Frame times in fixed memory: a long session grows nothing per frame.
    FrameTimeHistogram frameMicros;
};

}  // namespace pindrow
