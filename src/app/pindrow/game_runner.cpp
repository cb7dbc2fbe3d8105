// Frame loops. Systems are added in frame order: input first (the snapshot), then the UI (which
// reads it), audio, haptics, the render settings, the game's services, and the renderer last so
// it draws the UI laid out this frame.
#include "app/pindrow/game_runner.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <string>
#include <string_view>
#include <csignal>
#include <exception>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "app/pindrow/session_monitor.h"
#include "content/bot/bot_handicap.h"
#include "content/bot/bot_input_source.h"
#include "content/bot/idle_input_source.h"
#include "content/levels/pieces/arm_stage_piece.h"
#include "content/levels/pieces/cannon_piece.h"
#include "content/levels/pieces/push_stage_piece.h"
#include "content/levels/pieces/goal_piece.h"
#include "platform/audio/audio_system.h"
#include "platform/backend/gl_renderer.h"
#include "platform/backend/png_writer.h"
#include "platform/backend/sdl_audio_device.h"
#include "platform/backend/sdl_events.h"
#include "platform/backend/sdl_input_source.h"
#include "platform/backend/sdl_rumble_haptics.h"
#include "platform/backend/sdl_window.h"
#include "platform/core/clock.h"
#include "platform/core/heap_reserve.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/input/input_recorder.h"
#include "platform/input/replay_input_source.h"
#include "platform/render/render_settings.h"
#include "platform/services/haptics.h"
#include "platform/text/glyph_atlas.h"
#include "platform/ui/ui_system.h"
#include "progress/player.h"

namespace pindrow {

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
// A level that has not ended after this many frames of play is stuck.
constexpr int kMaxLevelFrames = 60 * 600;
// Memory made ready on the frame thread before the first frame: what the first levels' copies
// take beyond the scene as built (about 1.5 MiB over 20 levels), with room to spare.
constexpr std::size_t kFrameHeapReserve = 4 * 1024 * 1024;

volatile std::sig_atomic_t interrupted = 0;
void OnInterrupt(int) { interrupted = 1; }

void Fail(const std::string& line) { std::fprintf(stderr, "pindrow: %s\n", line.c_str()); }

// Why `path` could not be opened for writing: the system's reason, or what is missing.
std::string OpenFailureReason(const std::string& path, int error) {
    if (error != 0) return std::strerror(error);
    const std::filesystem::path folder = std::filesystem::absolute(path).parent_path();
    std::error_code ignored;
    if (!std::filesystem::is_directory(folder, ignored)) return "the folder " + folder.string() + " does not exist";
    return "it cannot be opened for writing";
}

using FrameClock = std::chrono::steady_clock;

double SecondsSince(FrameClock::time_point start) { return std::chrono::duration<double>(FrameClock::now() - start).count(); }

// Chooses the swap interval for the target frame rate and says whether the loop must pace
// itself by sleeping (no vsync, or a rate the display cannot divide).
bool ApplyFrameRate(SdlWindow& window, int target) {
    const int refresh = window.RefreshRate();
    if (target <= 0) return !window.SetSwapInterval(1);
    if (refresh > 0 && target <= refresh && refresh % target == 0) return !window.SetSwapInterval(refresh / target);
    window.SetSwapInterval(0);
    return true;
}

// The input of a run: the bot or a replay replaces the default source; a recording writes what
// the source delivers. The stream outlives the scene's recorder (declare it before the scene).
class RunInput {
public:
    // False with a message on stderr when a file cannot be opened or read.
    bool Attach(Scene& scene, const GameOptions& options, const GameScene& game) {
        Input* input = scene.GetSystem<Input>();
        if (!input) return true;
        if (!options.replay.empty()) {
            std::string error;
            std::unique_ptr<ReplayInputSource> source = ReplayInputSource::Load(options.replay, error);
            if (!source) {
                Fail("cannot replay " + options.replay + ": " + error);
                return false;
            }
            replay = source.get();
            input->SetSource(std::move(source));
        } else if (options.bot) {
            input->SetSource(std::make_unique<BotInputSource>(scene, game, glm::vec2(options.width, options.height)));
        }
        if (!options.record.empty()) {
            errno = 0;
            file.open(options.record, std::ios::binary | std::ios::trunc);
            if (!file) {
                Fail("cannot write the recording " + options.record + ": " + OpenFailureReason(options.record, errno));
                return false;
            }
            auto recorder = std::make_unique<InputRecorder>(file);
            // The run's start, so a replay begins where the recording did.
            const Player* player = game.player.Get();
            file << "# pindrow-run level=" << (player ? player->level : 1) << " seed=" << options.seed << "\n";
            input->SetRecorder(std::move(recorder));
        }
        return true;
    }
    // True once a replay has delivered its last frame.
    bool ReplayDone() const { return replay && replay->Finished(); }
    // The time the next frame steps by: the replay's recorded time when it has one, else
    // `fallback`.
    float Step(float fallback) const {
        const std::optional<float> recorded = replay ? replay->NextFrameSeconds() : std::nullopt;
        return recorded.value_or(fallback);
    }

private:
    std::ofstream file;
    ReplayInputSource* replay = nullptr;
};

void AddHeadlessSystems(Scene& scene) {
    scene.AddSystem<Input>();
    scene.AddSystem<UiSystem>();
    AudioSettings audio;
    audio.output = AudioOutput::Silent;
    scene.AddSystem<AudioSystem>(scene.log, audio);
    scene.AddSystem<Haptics>();
    scene.AddSystem<RenderSettings>();
}

// True when the run has done what it was asked: the frames, the levels (the last one ended and
// its payout landed) or the replay. A replay given a frame count runs on past its end with empty
// frames.
bool RunDone(const GameOptions& options, int frame, const SessionMonitor& monitor, const RunInput& input) {
    if (options.frames >= 0 && frame >= options.frames) return true;
    if (options.levels > 0 && monitor.LevelsPaidOut() >= options.levels) return true;
    return options.frames < 0 && input.ReplayDone();
}

void PrintStats(const GameOptions& options, SessionMonitor& monitor, std::chrono::steady_clock::time_point start) {
    monitor.Finish();
    if (options.stats) {
        std::printf("%s\n", monitor.StatsJson(SecondsSince(start)).c_str());
        std::fflush(stdout);
    }
}

}  // namespace

int RunHeadless(const GameOptions& options, const GameContent& content) {
    RunInput input;
    Scene scene(options.seed, std::make_unique<ManualClock>());
    AddHeadlessSystems(scene);
    AddGameServices(scene, options);
    const GameScene game = BuildGameScene(scene, options, content);
    if (!input.Attach(scene, options, game)) return kExitError;
    SessionMonitor monitor(scene, game, options.levels > 0 || options.bot);
    ReserveHeap(kFrameHeapReserve);

    std::signal(SIGINT, OnInterrupt);
    const auto start = std::chrono::steady_clock::now();
    int status = kExitOk;
    for (int frame = 0; !RunDone(options, frame, monitor, input) && !interrupted; ++frame) {
        monitor.BeforeFrame();
        const auto before = std::chrono::steady_clock::now();
        // A recording with frame times is stepped as it was played; everything else by 1/60 s.
        scene.Tick(input.Step(kHeadlessFrame));
        const double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - before).count();
        monitor.AfterFrame(micros);
        if (monitor.PlayFrames() > kMaxLevelFrames) {
            Fail("level " + std::to_string(game.player->level) + " did not end after " + std::to_string(kMaxLevelFrames) + " frames");
            status = kExitError;
            break;
        }
    }
    scene.Suspend();
    PrintStats(options, monitor, start);
    return status;
}

int RunWindowed(const GameOptions& options, const std::filesystem::path& assets) {
    std::string error;
    WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    // Declared first, so the sound device finishes closing last, in parallel with the rest.
    std::unique_ptr<AudioDevice> closingAudio;
    // Declared before the scene, whose components read it.
    GameContent content;
    // Declared before the scene: the input source and the rumble backend borrow them.
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlEvents> events;
    RunInput input;
    Scene scene(options.seed, std::make_unique<SteadyClock>());
    scene.AddSystem<Input>();
    scene.AddSystem<UiSystem>();
    // Silent until the first frame is on screen: the sound device opens after it (probing the
    // drivers of a machine without one takes longer than the frame), and a run that cannot show
    // a window makes no sound device either.
    AudioSettings silentFirst;
    silentFirst.output = AudioOutput::Silent;
    AudioSystem& audio = scene.AddSystem<AudioSystem>(scene.log, silentFirst);
    Haptics& haptics = scene.AddSystem<Haptics>();
    scene.AddSystem<RenderSettings>();
    // The content is loaded and the game scene built on a second thread while this one opens the
    // window: the two take about as long, and neither touches what the other does (the scene is
    // not ticked, SDL's video and the GL context stay on this thread). The glyph atlas is baked
    // there too, before the renderer uploads it. The devices plug in once both are done.
    GameScene game;
    std::exception_ptr buildFailed;
    std::thread builder([&] {
        try {
            content = LoadGameContent(assets);
            AddGameServices(scene, options);
            game = BuildGameScene(scene, options, content);
            GlyphAtlas::Get();
        } catch (...) {
            buildFailed = std::current_exception();
        }
    });
    window = SdlWindow::Open(windowOptions, error);
    // The renderer compiles its shaders while the scene may still be building; it joins the
    // scene's systems after.
    std::unique_ptr<GlRenderer> made;
    if (window) made = std::make_unique<GlRenderer>(*window);
    ReserveHeap(kFrameHeapReserve);
    builder.join();
    if (buildFailed) std::rethrow_exception(buildFailed);
    if (!window) {
        Fail(error);
        return kExitNoGpu;
    }
    events = std::make_unique<SdlEvents>(*window);
    scene.GetSystem<Input>()->SetSource(std::make_unique<SdlInputSource>(*events));
    haptics.SetBackend(std::make_unique<SdlRumbleHaptics>(*events));
    GlRenderer& renderer = scene.AddSystem(std::move(made));
    if (!renderer.Ok()) {
        Fail("the GPU cannot run the renderer: " + renderer.Error());
        return kExitNoGpu;
    }
    scene.log.Info("renderer: " + window->GlDescription() + " (" + window->VideoDriver() + ")");
    GameOptions sized = options;
    const glm::ivec2 drawable = window->DrawableSize();
    sized.width = drawable.x;
    sized.height = drawable.y;
    if (!input.Attach(scene, sized, game)) return kExitError;
    SessionMonitor monitor(scene, game, options.levels > 0);

    int pacedFor = -2;
    bool selfPaced = false;
    bool paused = false;
    const auto start = std::chrono::steady_clock::now();
    FrameClock::time_point last = FrameClock::now();
    for (int frame = 0; !RunDone(options, frame, monitor, input);) {
        events->Pump();
        if (events->QuitRequested()) break;
        if (events->Paused() && options.screenshot.empty() && !options.bot) {
            if (!paused) {
                paused = true;
                audio.SetPaused(true);
                scene.Suspend();
            }
            events->WaitAndPump(100);
            continue;
        }
        if (paused) {
            paused = false;
            audio.SetPaused(false);
            last = FrameClock::now();  // the pause is not a frame
        }
        if (scene.time.targetFrameRate != pacedFor) {
            pacedFor = scene.time.targetFrameRate;
            selfPaced = ApplyFrameRate(*window, pacedFor);
        }
        const bool shoot = !options.screenshot.empty() && scene.time.frameCount + 1 == static_cast<uint64_t>(options.atFrame);
        if (shoot) renderer.RequestCapture();

        const FrameClock::time_point now = FrameClock::now();
        // A screenshot run steps like a headless one, so frame N shows the same moment anywhere.
        const float step = options.screenshot.empty() ? static_cast<float>(std::chrono::duration<double>(now - last).count()) : kHeadlessFrame;
        monitor.BeforeFrame();
        scene.Tick(step);
        monitor.AfterFrame(std::chrono::duration<double, std::micro>(FrameClock::now() - now).count());
        last = now;
        ++frame;
        if (frame == 1) {
            audio.OpenDevice(scene.log, &SdlAudioDevice::Open);
            last = FrameClock::now();  // opening the device is not frame time
        }

        if (shoot) {
            if (!WritePng(options.screenshot, renderer.Capture(), error)) {
                Fail("cannot write the screenshot: " + error);
                return kExitError;
            }
            std::printf("pindrow: wrote %s (frame %d)\n", options.screenshot.c_str(), options.atFrame);
            std::fflush(stdout);
            break;
        }
        if (selfPaced && pacedFor > 0 && options.screenshot.empty()) {
            const double spent = std::chrono::duration<double>(FrameClock::now() - now).count();
            const double wait = 1.0 / pacedFor - spent;
            if (wait > 0.001) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
    }
    // The sound device starts closing first: it drains while the game saves and shuts down.
    closingAudio = audio.DetachDevice();
    scene.Suspend();
    PrintStats(options, monitor, start);
    return kExitOk;
}

namespace {

struct VerifyRow {
    bool won = false;
    LevelOutcome outcome;
};

// The three players of the level check.
enum class Checker { Bot, Idle, Noisy };

// One level's check: the bot at its best, a player who never touches the screen after the tap
// that starts the level, and the bot with a player's handicap. Plain values: it travels between
// processes as bytes.
struct LevelCheck {
    VerifyRow bot;
    VerifyRow idle;
    VerifyRow noisy;
};

// The noisy player must still win this many levels from the first.
constexpr int kNoisyMustWin = 10;

// Plays level `number` once on a fresh scene with nothing on disk, with `checker` at the screen.
VerifyRow VerifyLevel(const GameOptions& options, const GameContent& content, int number, Checker checker) {
    GameOptions o = options;
    o.noStorage = true;
    o.bot = true;
    o.level = number;
    o.record.clear();
    o.replay.clear();
    RunInput input;
    Scene scene(options.seed, std::make_unique<ManualClock>());
    scene.log.SetMinimumLevel(LogLevel::Warning);
    AddHeadlessSystems(scene);
    AddGameServices(scene, o);
    const GameScene game = BuildGameScene(scene, o, content);
    input.Attach(scene, o, game);
    const glm::vec2 screen(o.width, o.height);
    if (checker == Checker::Idle) {
        scene.GetSystem<Input>()->SetSource(std::make_unique<IdleInputSource>(screen));
    } else if (checker == Checker::Noisy) {
        // The same misses wherever the level stands in the catalogue.
        scene.GetSystem<Input>()->SetSource(
            std::make_unique<BotInputSource>(scene, game, screen, BotHandicap::Noisy(static_cast<uint32_t>(options.seed))));
    }
    SessionMonitor monitor(scene, game, false);
    for (int frame = 0; monitor.EndedLevels() == 0 && frame < kMaxLevelFrames; ++frame) {
        monitor.BeforeFrame();
        scene.Tick(kHeadlessFrame);
        monitor.AfterFrame(0.0);
    }
    monitor.Finish();
    VerifyRow row;
    row.outcome.level = number;
    if (!monitor.Levels().empty()) {
        row.outcome = monitor.Levels().front();
        row.won = row.outcome.won;
    }
    return row;
}

LevelCheck CheckLevel(const GameOptions& options, const GameContent& content, int number) {
    LevelCheck check;
    check.bot = VerifyLevel(options, content, number, Checker::Bot);
    check.idle = VerifyLevel(options, content, number, Checker::Idle);
    check.noisy = VerifyLevel(options, content, number, Checker::Noisy);
    return check;
}

// What a level asks of the player, read from its file: hazards (what fails the level or pushes
// the runner off its line: sliders, blockers, risers, chains, jets, obstacles) and gates per
// 100 units of track up to the goal, and the changes from the start look to the target; for a
// cannon stage, targets per volley and cover walls.
struct LevelDemand {
    const char* kind = "runner";
    bool cannon = false;
    // A stage of its own that no table below weighs (arm, push): its margin is its clock's.
    bool timed = false;
    float clock = 0.0f;
    float hazardDensity = 0.0f;
    float gateDensity = 0.0f;
    int changes = 0;
    float targetsPerVolley = 0.0f;
    int cover = 0;
};

LevelDemand DemandOf(const LevelFile& level) {
    LevelDemand demand;
    if (const LevelArmStage* arm = level.Find<LevelArmStage>()) {
        demand.kind = "arm";
        demand.timed = true;
        demand.clock = arm->params.clockSeconds;
        return demand;
    }
    if (const LevelPushStage* push = level.Find<LevelPushStage>()) {
        demand.kind = "push";
        demand.timed = true;
        demand.clock = push->params.clockSeconds;
        return demand;
    }
    if (const LevelCannon* cannon = level.Find<LevelCannon>()) {
        demand.kind = "cannon";
        demand.cannon = true;
        demand.clock = cannon->clock;
        int targets = 0;
        for (int row = 0; row < cannon->rows; ++row) targets += cannon->pyramid ? std::max(0, cannon->columns - row) : cannon->columns;
        demand.targetsPerVolley = static_cast<float>(targets) / static_cast<float>(std::max(1, cannon->volleys));
        demand.cover = static_cast<int>(cannon->cover.size());
        return demand;
    }
    int hazards = 0;
    int gates = 0;
    for (const LevelPiece& piece : level.pieces) {
        const std::string_view kind = piece.kind->Name();
        hazards += kind == "slider" || kind == "riser" || kind == "chain" || kind == "jet" || kind == "obstacle";
        gates += kind == "gate";
    }
    const LevelGoal* goal = level.Find<LevelGoal>();
    const float length = std::max(50.0f, goal ? goal->at : level.TrackLength());
    demand.hazardDensity = 100.0f * static_cast<float>(hazards) / length;
    demand.gateDensity = 100.0f * static_cast<float>(gates) / length;
    const LevelLook& from = level.startLook;
    const LevelLook& to = level.targetLook;
    demand.changes = (from.man != to.man) + (from.hairType != to.hairType) + (from.muscle != to.muscle) + (from.saya != to.saya) +
                     (from.heels != to.heels) + (glm::distance(from.hairColor, to.hairColor) > 0.05f);
    return demand;
}

// How much room a check left: the final meter for a runner; for a stage of its own the share of
// the stage clock left when it was won (0 when lost).
float Margin(const VerifyRow& row, const LevelDemand& demand) {
    if (!demand.cannon && !demand.timed) return row.outcome.meter;
    if (!row.won || demand.clock <= 0.0f) return 0.0f;
    const float spent = static_cast<float>(row.outcome.frames) * kHeadlessFrame;
    return std::clamp((demand.clock - spent) / demand.clock, 0.0f, 1.0f);
}

// The difficulty of a level, 0 to 10: four tenths from how little room the noisy player had
// left (a loss leaves none), six tenths from what the level asks (runner: hazards per 100 units
// against 2.5, gates per 100 units against 2.5 and changes of look against 5, a third each;
// cannon: targets per volley against 1.5 and cover walls against 4, half each; arm and push
// stages: the room alone, weighed as a middling ask).
float Difficulty(const LevelCheck& check, const LevelDemand& demand) {
    const float room = check.noisy.won ? Margin(check.noisy, demand) : 0.0f;
    float asked = 0.0f;
    if (demand.timed) {
        asked = 0.5f;
    } else if (demand.cannon) {
        asked = 0.5f * std::min(1.0f, demand.targetsPerVolley / 1.5f) + 0.5f * std::min(1.0f, static_cast<float>(demand.cover) / 4.0f);
    } else {
        asked = (std::min(1.0f, demand.hazardDensity / 2.5f) + std::min(1.0f, demand.gateDensity / 2.5f) +
                 std::min(1.0f, static_cast<float>(demand.changes) / 5.0f)) /
                3.0f;
    }
    return 10.0f * (0.4f * (1.0f - std::clamp(room, 0.0f, 1.0f)) + 0.6f * asked);
}

const char* YesNo(bool yes) { return yes ? "yes" : "NO"; }

}  // namespace

int RunVerifyLevels(const GameOptions& options, const GameContent& content) {
    const int count = static_cast<int>(content.catalogue.levels.size());
    std::vector<LevelCheck> rows(static_cast<std::size_t>(count));
    // Levels are independent: each is checked in its own process, several at a time. The
    // processes are forked before any window, device or thread exists.
    const int jobs = std::max(1, std::min(count, static_cast<int>(std::thread::hardware_concurrency())));
    std::map<pid_t, std::pair<int, int>> running;  // pid -> (level index, pipe read end)
    int next = 0;
    int checked = 0;
    bool failedToRun = false;
    while (next < count || !running.empty()) {
        while (next < count && static_cast<int>(running.size()) < jobs) {
            int fds[2];
            if (::pipe(fds) != 0) {
                rows[static_cast<std::size_t>(next)] = CheckLevel(options, content, next + 1);
                ++next;
                continue;
            }
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                const LevelCheck row = CheckLevel(options, content, next + 1);
                const bool ok = ::write(fds[1], &row, sizeof row) == static_cast<ssize_t>(sizeof row);
                ::_exit(ok ? 0 : 1);
            }
            ::close(fds[1]);
            if (pid < 0) {
                ::close(fds[0]);
                rows[static_cast<std::size_t>(next)] = CheckLevel(options, content, next + 1);
            } else {
                running[pid] = {next, fds[0]};
            }
            ++next;
        }
        if (running.empty()) continue;
        int status = 0;
        const pid_t done = ::waitpid(-1, &status, 0);
        auto it = running.find(done);
        if (it == running.end()) continue;
        LevelCheck row;
        if (::read(it->second.second, &row, sizeof row) == static_cast<ssize_t>(sizeof row)) {
            rows[static_cast<std::size_t>(it->second.first)] = row;
        } else {
            failedToRun = true;
            std::fprintf(stderr, "pindrow: the check of level %d stopped early\n", it->second.first + 1);
        }
        ::close(it->second.second);
        running.erase(it);
        std::fprintf(stderr, "pindrow: checked %d of %d levels\n", ++checked, count);
    }

    int lost = 0;
    int notLostIdle = 0;
    int noisyLost = 0;
    std::vector<float> difficulty(static_cast<std::size_t>(count));
    std::printf("level  kind    verdict  idle-lost  margin  coins  frames  noisy  n-margin  difficulty\n");
    for (int i = 0; i < count; ++i) {
        const LevelCheck& row = rows[static_cast<std::size_t>(i)];
        const LevelDemand demand = DemandOf(content.catalogue.levels[static_cast<std::size_t>(i)]);
        lost += row.bot.won ? 0 : 1;
        notLostIdle += row.idle.won || row.idle.outcome.frames == 0 ? 1 : 0;
        noisyLost += i < kNoisyMustWin && !row.noisy.won ? 1 : 0;
        difficulty[static_cast<std::size_t>(i)] = Difficulty(row, demand);
        std::printf("%5d  %-6s  %-7s  %-9s  %6.2f  %5d  %6d  %-5s  %8.2f  %10.1f\n", i + 1, demand.kind,
                    row.bot.won ? "won" : "lost", YesNo(!row.idle.won && row.idle.outcome.frames > 0), static_cast<double>(Margin(row.bot, demand)),
                    row.bot.outcome.coins, row.bot.outcome.frames, row.noisy.won ? "won" : "lost",
                    static_cast<double>(Margin(row.noisy, demand)), static_cast<double>(difficulty[static_cast<std::size_t>(i)]));
    }
    // The curve, one line a level: a bar as long as the difficulty.
    std::printf("\ndifficulty curve\n");
    for (int i = 0; i < count; ++i) {
        const float d = difficulty[static_cast<std::size_t>(i)];
        std::printf("%5d  %4.1f  %s\n", i + 1, static_cast<double>(d), std::string(static_cast<std::size_t>(std::lround(d * 4.0f)), '#').c_str());
    }
    std::fflush(stdout);
    int status = kExitOk;
    if (lost > 0) {
        std::fprintf(stderr, "pindrow: %d of %d levels cannot be won by the bot\n", lost, count);
        status = kExitError;
    }
    if (notLostIdle > 0) {
        std::fprintf(stderr, "pindrow: %d of %d levels are not lost by a player who never touches the screen\n", notLostIdle, count);
        status = kExitError;
    }
    if (noisyLost > 0) {
        std::fprintf(stderr, "pindrow: the noisy player loses %d of the first %d levels\n", noisyLost, std::min(count, kNoisyMustWin));
        status = kExitError;
    }
    if (failedToRun) status = kExitError;
    return status;
}

}  // namespace pindrow
