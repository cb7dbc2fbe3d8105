// Start-up and exit of the windowed game against a minimal SDL2 + GL program, run alternately in
// the same benchmark (Xvfb, or SDL's offscreen driver without a display). Each run is a process:
// its first frame is the moment its first line reaches stdout (the game's --stats line after
// --frames 1, the peer's after its first swap), its exit the time from then to the process's end.
// The game opens its sound device after the first frame, so its exit is timed on a run of a few
// frames, which has a device to close. Counters: game_first_frame_ms, peer_first_frame_ms,
// first_frame_ratio (goal: at most 1.25), game_exit_ms (goal: under 50), peer_exit_ms.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace pindrow {
namespace {

using Clock = std::chrono::steady_clock;

struct StartTimes {
    double firstFrameMs = 0.0;
    double exitMs = 0.0;
    bool ok = false;
};

// Starts `argv`, waits for its first line on stdout, then for its end.
StartTimes TimeProcess(const std::vector<std::string>& args) {
    StartTimes t;
    int out[2];
    if (::pipe(out) != 0) return t;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return t;
    }
    char c = 0;
    while (::read(out[0], &c, 1) == 1 && c != '\n') {}
    const auto first = Clock::now();
    while (::read(out[0], &c, 1) == 1) {}
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const auto end = Clock::now();
    t.firstFrameMs = std::chrono::duration<double, std::milli>(first - start).count();
    t.exitMs = std::chrono::duration<double, std::milli>(end - first).count();
    t.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return t;
}

void BM_WindowedStartupAgainstMinimalSdlGl(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string data = (std::filesystem::temp_directory_path() / ("pindrow-startup-" + std::to_string(::getpid()))).string();
    const std::vector<std::string> game{PINDROW_BINARY, "--frames", "1", "--stats", "--data-dir", data};
    const std::vector<std::string> gameWithSound{PINDROW_BINARY, "--frames", "3", "--stats", "--data-dir", data};
    const std::vector<std::string> peer{PINDROW_STARTUP_PEER, "540", "960"};
    TimeProcess(peer);  // warm the file cache and the display for both
    TimeProcess(game);
    double gameFirst = 0, peerFirst = 0, gameExit = 0, peerExit = 0;
    int runs = 0;
    for (auto _ : state) {
        const StartTimes p = TimeProcess(peer);
        const StartTimes g = TimeProcess(game);
        const StartTimes s = TimeProcess(gameWithSound);
        if (!p.ok || !g.ok || !s.ok) {
            state.SkipWithError("a program did not start (no display or GPU?)");
            break;
        }
        peerFirst += p.firstFrameMs;
        peerExit += p.exitMs;
        gameFirst += g.firstFrameMs;
        gameExit += s.exitMs;
        ++runs;
        state.SetIterationTime((p.firstFrameMs + p.exitMs + g.firstFrameMs + g.exitMs + s.firstFrameMs + s.exitMs) / 1000.0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    if (runs == 0) return;
    state.counters["game_first_frame_ms"] = gameFirst / runs;
    state.counters["peer_first_frame_ms"] = peerFirst / runs;
    state.counters["first_frame_ratio"] = gameFirst / peerFirst;
    state.counters["game_exit_ms"] = gameExit / runs;
    state.counters["peer_exit_ms"] = peerExit / runs;
}
BENCHMARK(BM_WindowedStartupAgainstMinimalSdlGl)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pindrow
