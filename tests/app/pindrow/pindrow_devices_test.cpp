// The pindrow executable and its devices: a missing display has its own exit code (3, apart from
// broken content's 2), named in --help; a windowed run on a machine whose sound library probes and
// fails says so in the game's one line, without the library's own noise, and its statistics count
// the game's allocations apart from the driver's.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "temp_folder.h"

namespace pindrow {
namespace {

struct GameRun {
    int exit = -1;
    std::string out;
    std::string err;
};

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the game with `args` under the environment changes `env` (arguments of env(1)). The system
// libraries behind a window (D-Bus, the sound and GL drivers) keep memory until exit, so a
// sanitizer build checks these runs for errors but not for leaks.
GameRun Game(const testing::TempFolder& folder, const std::string& env, const std::string& args) {
    const std::string command = "env " + env + " ASAN_OPTIONS=detect_leaks=0 '" + PINDROW_BINARY + "' --data-dir '" +
                                (folder / "data").string() + "' " + args + " > '" + (folder / "out").string() + "' 2> '" +
                                (folder / "err").string() + "'";
    const int status = std::system(command.c_str());
    GameRun r;
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Read(folder / "out");
    r.err = Read(folder / "err");
    return r;
}

int CountLines(const std::string& text, const std::string& part) {
    int n = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) n += line.find(part) != std::string::npos;
    return n;
}

TEST(PindrowDevicesTest, AMissingDisplayExitsWithThreeAndHelpSaysSo) {
    testing::TempFolder folder;
    const GameRun help = Game(folder, "", "--help");
    EXPECT_EQ(help.exit, 0);
    EXPECT_NE(help.out.find("3 no display or no usable GPU"), std::string::npos) << help.out;

    for (const char* env : {"SDL_VIDEODRIVER=x11 DISPLAY=:987", "SDL_VIDEODRIVER=no-such-driver"}) {
        const GameRun r = Game(folder, env, "--frames 2");
        EXPECT_EQ(r.exit, 3) << env << "\n" << r.err;
        EXPECT_EQ(CountLines(r.err, "pindrow: no display"), 1) << env << "\n" << r.err;
    }
}

TEST(PindrowDevicesTest, WithoutAnAudioDriverSetOnlyTheGamesOwnLineAboutSoundIsPrinted) {
    testing::TempFolder folder;
    const GameRun r = Game(folder, "-u SDL_AUDIODRIVER SDL_VIDEODRIVER=offscreen", "--frames 20 --stats");
    ASSERT_EQ(r.exit, 0) << r.err;
    // The windowed statistics tell the game's own allocations from the graphics driver's.
    EXPECT_NE(r.out.find("\"allocs_per_frame\":"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"game_allocs_per_frame\":"), std::string::npos) << r.out;
    // And what the player saw of shadows: contact shadows on every frame of a short run.
    EXPECT_NE(r.out.find("\"shadow_frames\":{\"off\":0,\"contact\":1,\"low\":0,\"high\":0}"), std::string::npos) << r.out;
    EXPECT_EQ(CountLines(r.err, "ALSA"), CountLines(r.err, "audio: no sound device")) << r.err;
    EXPECT_EQ(CountLines(r.err, "ALSA lib"), 0) << r.err;
    EXPECT_LE(CountLines(r.err, "audio"), 1) << r.err;
}

}  // namespace
}  // namespace pindrow
