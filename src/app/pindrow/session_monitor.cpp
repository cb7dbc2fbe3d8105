// What the frame loop learns from the game each frame.
#include "app/pindrow/session_monitor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <numeric>
#include <sstream>

#include <sys/resource.h>

#include "app/pindrow/alloc_counter.h"
#include "character/character_manager.h"
#include "flow/game_manager.h"
#include "platform/backend/gl_renderer.h"
#include "platform/core/scene.h"
#include "progress/levels/level_prefabs.h"
#include "progress/player.h"

namespace pindrow {

// Watches the game from outside, one frame at a time, and turns what it sees into frame costs and
// a list of level outcomes. BeforeFrame and AfterFrame must bracket each frame: the first stores
// the allocation counters, the second takes the differences and follows the level from start to
// game over to payout. An outcome is filled in at game over but stays open while coins may still
// arrive, and joins the list when the next level is prepared or starts. Finish closes one still
// open at the end, so it belongs before StatsJson, which prints the totals and the list.
SessionMonitor::SessionMonitor(Scene& scene, GameScene game, bool progress)
    : scene(scene), game(std::move(game)), progress(progress) {
    // Room for 1024 outcomes up front, so push_back does not have to grow the list during play
    // until the 1025th.
    levels.reserve(1024);
}

void SessionMonitor::BeforeFrame() {
    allocsBefore = AllocationCount();
    driverAllocsBefore = DriverAllocationCount();
}

void SessionMonitor::AfterFrame(double micros) {
    ++frame;
    // The counters are read before any other work here, so what this method itself allocates
    // further down is not charged to the frame.
    const uint64_t allocs = AllocationCount() - allocsBefore;
    const uint64_t driverAllocs = DriverAllocationCount() - driverAllocsBefore;
    frameMicros.Add(micros);

    const GameManager* manager = game.game.Get();
    const Player* player = game.player.Get();
    const LevelPrefabs* loader = game.levels.Get();
    // Without a manager or a player the frame is still counted and timed, but the level tracking
    // is left as it was.
    if (!manager || !player) return;

    // A new level copy means this frame prepared a level: it and the frames before the next
    // preparation's end are not steady. Steady frames are the ones after it.
    GameObject* copy = loader ? loader->currentStreet.Get() : nullptr;
    const bool prepared = copy && !lastLevelCopy.Refers(copy);
    if (prepared) lastLevelCopy = *copy;
    // Frames before the first level copy count for nothing. If a copy first appears in frame 5,
    // frame 5 is skipped and the average starts with frame 6.
    if (lastLevelCopy && !prepared) {
        steadyAllocs += allocs;
        steadyDriverAllocs += driverAllocs;
        ++steadyFrames;
    }

    if (!playing && !manager->gameOver) {
        // The tap to play: a level starts.
        if (open) {
            // The previous outcome has to be closed before the lines below overwrite coinsAtStart
            // and current.
            current.coins = player->coins - coinsAtStart;
            levels.push_back(current);
            open = false;
        }
        playing = true;
        current = {};
        current.level = player->level;
        startFrame = frame;
        // Coins the manager already counts for this level are taken off, so they show up as earned
        // in it: 105 coins with 5 from this level give a start of 100.
        coinsAtStart = player->coins - manager->currentLevelCoins;
    } else if (playing && manager->gameOver) {
        playing = false;
        ++ended;
        // Read in the first frame that shows game over; a missing or inactive win page counts as
        // lost.
        current.won = game.winPage && game.winPage->ActiveInHierarchy();
        const CharacterManager* characters = game.characters.Get();
        current.meter = characters ? characters->Fill() : 0.0f;
        if (characters) {
            const CharacterStats& look = characters->currentStats;
            current.state = static_cast<int>(look.characterState);
            current.hair = static_cast<int>(look.hairType);
            current.heels = look.heels;
            // The material's colour goes first, the cached one stands in when there is no
            // material. Clamping keeps each channel within one byte, so it cannot spill into its
            // neighbour when packed.
            const Color c = glm::clamp(look.hairColMat ? look.hairColMat->BaseColor() : look.CachedHairColor(), 0.0f, 1.0f);
            // Packs as 0xRRGGBB: (1.0, 0.5, 0.0) becomes 255, 128, 0 and so 0xFF8000.
            current.hairColor = static_cast<uint32_t>(std::lround(c.r * 255.0f)) << 16 | static_cast<uint32_t>(std::lround(c.g * 255.0f)) << 8 |
                                static_cast<uint32_t>(std::lround(c.b * 255.0f));
        }
        current.frames = static_cast<int>(frame - startFrame);
        // From here until the next level the coins can still change, so the outcome is not stored
        // yet.
        open = true;
        if (progress) {
            std::fprintf(stderr, "pindrow: level %d %s (meter %.2f, %d frames)\n", current.level, current.won ? "won" : "lost",
                         static_cast<double>(current.meter), current.frames);
        }
    } else if (open && prepared) {
        // Back on the menu: the payout of the level is complete.
        current.coins = player->coins - coinsAtStart;
        levels.push_back(current);
        open = false;
    }
    // Worked out anew each tracked frame: true only while an ended level is open and no diamond is
    // active, and false again once the outcome is stored.
    paidOut = open && !DiamondsFlying();
}

bool SessionMonitor::DiamondsFlying() const {
    for (const Ref<GameObject>& diamond : game.diamonds) {
        // References that no longer lead to an object are skipped, so they cannot hold up the
        // payout.
        if (const GameObject* d = diamond.Get(); d && d->ActiveInHierarchy()) return true;
    }
    return false;
}

void SessionMonitor::Finish() {
    // A level still being played is not open and is left out of the list; a second call does
    // nothing.
    if (!open) return;
    if (const Player* player = game.player.Get()) current.coins = player->coins - coinsAtStart;
    levels.push_back(current);
    open = false;
}

std::string SessionMonitor::StatsJson(double wallSeconds) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::ostringstream out;
    out.precision(6);
    out << "{\"frames\":" << frame << ",\"sim_seconds\":" << scene.time.sinceStart << ",\"wall_seconds\":" << wallSeconds
        << ",\"frame_us_mean\":" << frameMicros.Mean() << ",\"frame_us_p99\":" << frameMicros.Percentile(0.99)
        << ",\"frame_us_max\":" << frameMicros.Max() << ",\"allocs_per_frame\":";
    // With no steady frame the result is 0, since a division by zero would print something that is
    // not JSON. 30 allocations over 120 steady frames print 0.25.
    const auto perFrame = [&](uint64_t count) { return steadyFrames ? static_cast<double>(count) / static_cast<double>(steadyFrames) : 0.0; };
    if (AllocationsCounted()) {
        out << perFrame(steadyAllocs) << ",\"game_allocs_per_frame\":" << perFrame(steadyAllocs - steadyDriverAllocs);
    } else {
        // null tells a reader that nothing was counted, which a 0 would hide.
        out << "null,\"game_allocs_per_frame\":null";
    }
    // Linux gives ru_maxrss in kilobytes, so 204800 prints as 200.
    out << ",\"peak_rss_mb\":" << static_cast<double>(usage.ru_maxrss) / 1024.0;
    // What the player saw of shadows: the share of drawn frames at each shadow quality.
    if (const GlRenderer* renderer = scene.GetSystem<GlRenderer>()) {
        const auto& counts = renderer->ShadowFrames();
        uint64_t drawn = 0;
        for (uint64_t c : counts) drawn += c;
        // Indexed in step with the renderer's counts, so the order must match its qualities and
        // the counts must not outnumber the names.
        static constexpr const char* kNames[] = {"off", "contact", "low", "high"};
        out << ",\"shadow_frames\":{";
        for (std::size_t i = 0; i < counts.size(); ++i) {
            out << (i ? "," : "") << '"' << kNames[i] << "\":" << (drawn ? static_cast<double>(counts[i]) / static_cast<double>(drawn) : 0.0);
        }
        out << '}';
    }
    out << ",\"levels\":[";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelOutcome& l = levels[i];
        // The colour is padded to six digits, so 0x0080FF prints as #0080ff. setw lasts for one
        // value, but hex and the fill character stick, so both are put back; otherwise the next
        // level's numbers would come out in hex.
        out << (i ? "," : "") << "{\"level\":" << l.level << ",\"won\":" << (l.won ? "true" : "false") << ",\"meter\":" << l.meter
            << ",\"coins\":" << l.coins << ",\"frames\":" << l.frames << ",\"look\":{\"state\":" << l.state << ",\"hair\":" << l.hair
            << ",\"heels\":" << (l.heels ? "true" : "false") << ",\"hair_color\":\"#" << std::hex << std::setw(6) << std::setfill('0')
            << l.hairColor << std::dec << std::setfill(' ') << "\"}}";
    }
    out << "]}";
    return out.str();
}

}  // namespace pindrow
