// scripts/shots renders the moments that matter through the game: every shot it writes shows a
// picture (not a blank or single-colour frame), and no two shots show the same moment.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "picture.h"
#include "temp_folder.h"

namespace pindrow {
namespace {

using testing::LoadPicture;
using testing::Picture;
using testing::Spread;

// Share of the pixels where some channel differs by more than a rounding or dither would. A
// fold-out over an otherwise unchanged page still changes a few percent of the pixels.
double ChangedShare(const Picture& a, const Picture& b) {
    if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) return 0.0;
    std::size_t changed = 0;
    for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
        int most = 0;
        for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(static_cast<int>(a.rgb[i + c]) - static_cast<int>(b.rgb[i + c])));
        changed += most > 24;
    }
    return static_cast<double>(changed) / static_cast<double>(a.rgb.size() / 3);
}

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ShotsTest, EveryShotIsAPictureAndNoTwoShotsAlike) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    if (std::system("command -v python3 > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    testing::TempFolder folder;
    const auto out = folder / "shots";
    const auto log = folder / "log.txt";
    // A small window keeps the run short; the script picks the same frames at every size. The
    // display and GL driver libraries keep a few allocations to the end of the process; the leak
    // report of a sanitizer build would be about them, not the game.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 python3 '" PINDROW_SOURCE_DIR "/scripts/shots' --bin '" PINDROW_BINARY
                                "' --sizes 270x480 --jobs 8 --out '" + out.string() + "' > '" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Slurp(log);

    // Every shot of the index: the moments that matter, each stage kind as it lands among them.
    const std::string index = Slurp(out / "index.html");
    for (const char* name :
         {"menu", "gate", "look_change", "run_out", "win", "fail", "night", "stage_cannon", "stage_arm", "stage_push", "settings"}) {
        EXPECT_NE(index.find(std::string(name) + "_270x480.png"), std::string::npos) << name << " is not in the index";
    }
    std::map<std::string, Picture> shots;
    for (const auto& entry : std::filesystem::directory_iterator(out)) {
        const std::string file = entry.path().filename().string();
        const std::string suffix = "_270x480.png";
        if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        const std::string name = file.substr(0, file.size() - suffix.size());
        EXPECT_NE(index.find(file), std::string::npos) << file << " is not in the index";
        Picture p = LoadPicture(entry.path());
        ASSERT_FALSE(p.rgb.empty()) << file << " is not a PNG";
        EXPECT_EQ(p.width, 270) << name;
        EXPECT_EQ(p.height, 480) << name;
        EXPECT_GT(Spread(p), 10.0) << name << " looks blank";
        shots.emplace(name, std::move(p));
    }
    EXPECT_GE(shots.size(), 11u) << Slurp(log);
    for (auto a = shots.begin(); a != shots.end(); ++a) {
        for (auto b = std::next(a); b != shots.end(); ++b) {
            EXPECT_GT(ChangedShare(a->second, b->second), 0.01) << a->first << " and " << b->first << " look alike";
        }
    }
}

}  // namespace
}  // namespace pindrow
