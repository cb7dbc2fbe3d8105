// The pindrow executable from the outside: the level check, a recorded bot run replayed exactly,
// screenshots under Xvfb, SIGKILL at random moments of a long run, an unwritable data folder and
// broken content.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/storage/data_folder.h"
#include "platform/storage/preferences.h"
#include "picture.h"
#include "temp_folder.h"

namespace pindrow {
namespace {

using testing::LoadPicture;
using testing::Picture;
using testing::Spread;

struct Result {
    int exit = -1;
    std::string out;
    std::string err;
};

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the game with `args` (shell words), capturing stdout and stderr into `folder`.
Result RunGame(const testing::TempFolder& folder, const std::string& args, const std::string& prefix = "") {
    const auto out = folder / "stdout.txt";
    const auto err = folder / "stderr.txt";
    const std::string command = prefix + "'" + PINDROW_BINARY + "' " + args + " > '" + out.string() + "' 2> '" + err.string() + "'";
    const int status = std::system(command.c_str());
    Result r;
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
}

// The "levels" array of a --stats line.
std::string LevelsOf(const std::string& stats) {
    const auto at = stats.find("\"levels\":");
    return at == std::string::npos ? "" : stats.substr(at);
}

TEST(PindrowTest, HelpNamesTheOptions) {
    testing::TempFolder folder;
    const Result r = RunGame(folder, "--help");
    EXPECT_EQ(r.exit, 0);
    for (const char* option : {"--headless", "--bot", "--levels", "--verify-levels", "--record", "--replay", "--stats", "--assets"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
}

// A refused value names the option, the value and the allowed range, in plain numbers.
TEST(PindrowTest, RangeErrorsNameTheOptionTheValueAndTheAllowedRange) {
    testing::TempFolder folder;
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"--level 0", "--level: 0 is out of range: allowed 1 to 2147483647"},
        {"--levels 0", "--levels: 0 is out of range: allowed 1 to 2147483647"},
        {"--frames 0", "--frames: 0 is out of range: allowed 1 to 2147483647"},
        {"--frames -5", "--frames: -5 is out of range: allowed 1 to 2147483647"},
        {"--levels 4294967297", "--levels: 4294967297 is out of range: allowed 1 to 2147483647"},
        {"--level 2.5", "--level: \"2.5\" is not a whole number: allowed 1 to 2147483647"},
        {"--screenshot x.png --at-frame 0", "--at-frame: 0 is out of range: allowed 1 to 2147483647"},
        {"--width 10", "--width: 10 is out of range: allowed 64 to 8192"},
        {"--height 9000", "--height: 9000 is out of range: allowed 64 to 8192"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = RunGame(folder, c.args);
        EXPECT_NE(r.exit, 0);
        const std::string first = r.err.substr(0, r.err.find('\n'));
        EXPECT_EQ(first, c.message);
    }
}

TEST(PindrowTest, AHeadlessRunWithNothingToTapIsRefusedAndARecordingSaysWhyItCannotBeWritten) {
    testing::TempFolder folder;
    const Result idle = RunGame(folder, "--headless --levels 1 --data-dir '" + (folder / "d").string() + "'");
    EXPECT_EQ(idle.exit, 1);
    EXPECT_EQ(idle.err, "pindrow: --headless needs --bot, --replay or --frames (with no window nothing can tap to play)\n");

    const std::string missing = (folder / "no-such-folder" / "run.input").string();
    const Result record = RunGame(folder, "--headless --frames 2 --data-dir '" + (folder / "d").string() + "' --record '" + missing + "'");
    EXPECT_EQ(record.exit, 1);
    EXPECT_NE(record.err.find("cannot write the recording " + missing + ": No such file or directory"), std::string::npos) << record.err;
}

// Every level of the catalogue is won by the bot and lost by a player who never touches the
// screen after the tap that starts it; the noisy bot wins the first ten; the curve has a line a
// level.
TEST(PindrowTest, TheBotWinsEveryLevelOfTheCatalogueAndAnIdlePlayerLosesEveryOne) {
    testing::TempFolder folder;
    const Result r = RunGame(folder, "--verify-levels --headless");
    EXPECT_EQ(r.exit, 0) << r.out << r.err;
    std::istringstream rows(r.out);
    std::string line;
    std::getline(rows, line);  // the header
    int won = 0;
    int idleLost = 0;
    int noisyWon = 0;
    int total = 0;
    while (std::getline(rows, line) && !line.empty()) {
        ++total;
        std::istringstream cells(line);
        std::string level, kind, verdict, idle, margin, coins, frames, noisy;
        cells >> level >> kind >> verdict >> idle >> margin >> coins >> frames >> noisy;
        won += verdict == "won";
        idleLost += idle == "yes";
        noisyWon += total <= 10 && noisy == "won";
    }
    EXPECT_GE(total, 30);
    EXPECT_EQ(won, total) << r.out;
    EXPECT_EQ(idleLost, total) << r.out;
    EXPECT_EQ(noisyWon, std::min(total, 10)) << r.out;
    std::getline(rows, line);
    EXPECT_EQ(line, "difficulty curve");
    int curve = 0;
    while (std::getline(rows, line)) curve += line.empty() ? 0 : 1;
    EXPECT_EQ(curve, total) << r.out;
}

// Each stage kind played into the level after it, in one session: what a stage hides, holds or
// changes (the walker, the follower, the camera, the meter) is given back, so the bot wins the
// next level at its first try just as it does on its own.
TEST(PindrowTest, TheLevelAfterEachKindOfStageIsWonAsIfPlayedAlone) {
    testing::TempFolder folder;
    const Result described = RunGame(folder, "--describe-levels");
    ASSERT_EQ(described.exit, 0) << described.err;
    std::istringstream lines(described.out);
    std::string line;
    std::vector<std::string> kindsSeen;
    int checked = 0;
    while (std::getline(lines, line)) {
        for (const char* kind : {"\"cannon\"", "\"armStage\"", "\"pushStage\""}) {
            if (line.find(kind) == std::string::npos ||
                std::find(kindsSeen.begin(), kindsSeen.end(), kind) != kindsSeen.end())
                continue;
            kindsSeen.emplace_back(kind);
            const std::string key = "{\"level\":";
            ASSERT_EQ(line.rfind(key, 0), 0u) << line;
            const int level = std::stoi(line.substr(key.size()));
            testing::TempFolder run;
            const Result r = RunGame(run, "--headless --bot --seed 1 --levels 2 --level " + std::to_string(level) +
                                              " --data-dir '" + (run / "d").string() + "'");
            EXPECT_EQ(r.exit, 0) << r.err;
            EXPECT_NE(r.err.find("level " + std::to_string(level) + " won"), std::string::npos) << kind << "\n" << r.err;
            EXPECT_NE(r.err.find("level " + std::to_string(level + 1) + " won"), std::string::npos)
                << "the level after " << kind << " stage " << level << "\n" << r.err;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 3) << "one stage of each kind in the catalogue";
}

// A level that asks for nothing is won without a touch: the check names it and fails.
TEST(PindrowTest, TheLevelCheckFailsALevelThatAPlayerWhoNeverTouchesTheScreenWins) {
    testing::TempFolder folder;
    std::filesystem::copy(std::filesystem::path(PINDROW_SOURCE_DIR) / "assets", folder / "assets", std::filesystem::copy_options::recursive);
    std::ofstream(folder / "assets/catalogue.json") << R"({"schema": 1, "levels": ["levels/level_01.json", "levels/free.json"]})";
    const std::string look = R"({"man": true, "hairType": "ShortHair", "muscle": false, "saya": false, "heels": false, "hairColor": "black"})";
    std::ofstream(folder / "assets/levels/free.json")
        << R"({"schema": 1, "name": "Free", "sky": {"top": [0.4, 0.6, 0.9], "bottom": [1, 1, 1]}, "startLook": )" << look
        << R"(, "targetLook": )" << look << R"(, "track": {"waypoints": [[0, 0], [0, 200]]}, "goal": {"at": 90},)"
        << R"( "runOut": {"at": 95, "minDz": 8, "maxDz": 12, "maxZ": 60, "colors": [[1, 0.5, 0.2]]}})";
    const Result r = RunGame(folder, "--verify-levels --headless --assets '" + (folder / "assets").string() + "'");
    EXPECT_EQ(r.exit, 1) << r.out << r.err;
    EXPECT_NE(r.err.find("pindrow: 1 of 2 levels are not lost by a player who never touches the screen"), std::string::npos) << r.err;
    std::istringstream rows(r.out);
    std::string header, first, second;
    std::getline(rows, header);
    std::getline(rows, first);
    std::getline(rows, second);
    EXPECT_NE(first.find(" won      yes "), std::string::npos) << first;
    EXPECT_NE(second.find(" won      NO "), std::string::npos) << second;
}

TEST(PindrowTest, AReplayOfARecordedBotRunGivesTheSameOutcome) {
    testing::TempFolder folder;
    const std::string recording = (folder / "run.input").string();
    const Result recorded = RunGame(folder, "--headless --bot --levels 2 --seed 7 --stats --data-dir '" + (folder / "a").string() +
                                            "' --record '" + recording + "'");
    ASSERT_EQ(recorded.exit, 0) << recorded.err;
    const Result replayed = RunGame(folder, "--headless --stats --data-dir '" + (folder / "b").string() + "' --replay '" + recording + "'");
    ASSERT_EQ(replayed.exit, 0) << replayed.err;
    const std::string levels = LevelsOf(recorded.out);
    ASSERT_NE(levels.find("\"won\":true"), std::string::npos) << recorded.out;
    EXPECT_EQ(LevelsOf(replayed.out), levels);
    // The same frames ran: the first field of both lines.
    EXPECT_EQ(recorded.out.substr(0, recorded.out.find(',')), replayed.out.substr(0, replayed.out.find(',')));

    // The same recording in version 1 (no frame times: 1/60 s steps) replays as it always did.
    std::istringstream lines(Slurp(recording));
    std::ofstream old(folder / "run-v1.input");
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("pindrow-input ", 0) == 0) {
            old << "pindrow-input 1\n";
        } else if (!line.empty() && line[0] != '#') {
            old << line.substr(line.find(' ') + 1) << "\n";
        } else {
            old << line << "\n";
        }
    }
    old.close();
    const Result v1 = RunGame(folder, "--headless --stats --data-dir '" + (folder / "c").string() + "' --replay '" +
                                          (folder / "run-v1.input").string() + "'");
    ASSERT_EQ(v1.exit, 0) << v1.err;
    EXPECT_EQ(LevelsOf(v1.out), levels);
    EXPECT_EQ(v1.out.substr(0, v1.out.find(',')), replayed.out.substr(0, replayed.out.find(',')));
}

// The number after `"field":` at or after `from` in a --stats line (-1 when absent).
long long NumberAfter(const std::string& stats, const std::string& field, std::size_t from = 0) {
    const auto at = stats.find("\"" + field + "\":", from);
    return at == std::string::npos ? -1 : std::atoll(stats.c_str() + at + field.size() + 3);
}

// The coins of every level of a --stats line, added up.
int LevelCoins(const std::string& stats) {
    int total = 0;
    const auto levels = stats.find("\"levels\":");
    for (auto at = stats.find("\"coins\":", levels); levels != std::string::npos && at != std::string::npos;
         at = stats.find("\"coins\":", at + 1)) {
        total += std::atoi(stats.c_str() + at + 8);
    }
    return total;
}

TEST(PindrowTest, AfterTwoWinsTheStoreOnDiskHoldsEveryCoinTheCounterShows) {
    testing::TempFolder folder;
    const auto data = folder / "data";
    const Result r = RunGame(folder, "--headless --bot --levels 2 --stats --data-dir '" + data.string() + "'");
    ASSERT_EQ(r.exit, 0) << r.err;
    ASSERT_EQ(LevelsOf(r.out).find("\"won\":false"), std::string::npos) << r.out;
    // The run ended on the second win page once its diamonds had landed: their coins are counted.
    const int coins = LevelCoins(r.out);
    ASSERT_GT(coins, 0) << r.out;
    Preferences store(DataFolder::PreferencesPath(data), [](std::string_view) {});
    EXPECT_EQ(store.Get("coins", -1), coins);
    EXPECT_EQ(store.Get("level", -1), 3);
}

TEST(PindrowTest, AReplayGivenAFrameCountRunsOnPastTheRecordingsEnd) {
    testing::TempFolder folder;
    const std::string recording = (folder / "run.input").string();
    const Result recorded =
        RunGame(folder, "--headless --bot --frames 40 --data-dir '" + (folder / "a").string() + "' --record '" + recording + "'");
    ASSERT_EQ(recorded.exit, 0) << recorded.err;
    const Result replayed =
        RunGame(folder, "--headless --stats --frames 90 --data-dir '" + (folder / "b").string() + "' --replay '" + recording + "'");
    ASSERT_EQ(replayed.exit, 0) << replayed.err;
    EXPECT_EQ(NumberAfter(replayed.out, "frames"), 90) << replayed.out;
}

TEST(PindrowTest, AnUnwritableDataFolderWarnsOnceAndThePlayGoesOn) {
    testing::TempFolder folder;
    const Result r = RunGame(folder, "--headless --bot --levels 1 --data-dir /dev/null/pindrow");
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.err.find("level 1 won"), std::string::npos) << r.err;
    int warnings = 0;
    for (std::size_t at = r.err.find("[warning]"); at != std::string::npos; at = r.err.find("[warning]", at + 1)) ++warnings;
    EXPECT_EQ(warnings, 1) << r.err;
    EXPECT_NE(r.err.find("without saving"), std::string::npos) << r.err;
}

TEST(PindrowTest, BrokenContentExitsWithTwoAndTheLoadersMessage) {
    testing::TempFolder folder;
    std::filesystem::create_directories(folder / "assets/levels");
    std::ofstream(folder / "assets/catalogue.json") << R"({"schema": 1, "levels": ["levels/bad.json"], "tutorials": [], "videos": []})";
    std::ofstream(folder / "assets/levels/bad.json") << R"({"schema": 1, "name": 3})";
    const Result r = RunGame(folder, "--headless --frames 5 --assets '" + (folder / "assets").string() + "'");
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.err.find("levels/bad.json"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("expected"), std::string::npos) << r.err;

    const Result missing = RunGame(folder, "--headless --frames 5 --assets '" + (folder / "nothing").string() + "'");
    EXPECT_EQ(missing.exit, 2);
    EXPECT_NE(missing.err.find("catalogue.json"), std::string::npos) << missing.err;
}

// The level the store holds, and whether it opened cleanly (no fallback, no damage).
struct Stored {
    int level = 0;
    bool clean = false;
};
Stored ReadStore(const std::filesystem::path& dataDir) {
    std::vector<std::string> warnings;
    Preferences store(DataFolder::PreferencesPath(dataDir), [&](std::string_view w) { warnings.emplace_back(w); });
    const bool clean = warnings.empty() &&
                       (store.GetOrigin() == Preferences::Origin::File || store.GetOrigin() == Preferences::Origin::Fresh);
    return {store.Get("level", 1), clean};
}

TEST(PindrowTest, SigkillAtRandomMomentsNeverCorruptsTheStoreNorTakesItBack) {
    testing::TempFolder folder;
    const auto data = folder / "data";
    // The kill moments follow this build's speed: a sanitizer build plays many times slower than
    // a release one. One level from a fresh store, start-up and win page included, sets the scale.
    const auto started = std::chrono::steady_clock::now();
    const Result once = RunGame(folder, "--levels 1 --headless --bot --data-dir '" + (folder / "timing").string() + "'");
    const auto oneLevelMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    ASSERT_EQ(once.exit, 0) << once.err;
    ASSERT_NE(once.err.find("level 1 won"), std::string::npos) << once.err;
    // From the start-up to halfway through a second level: while the store still holds level 1,
    // about a third of the runs live to save a win. A fast build keeps its range of up to 900 ms,
    // several levels.
    const int latestMs = std::max(900, static_cast<int>(oneLevelMs * 3 / 2));
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> waitMs(40, latestMs);
    // The store is written by a background writer: the save of a win is handed over in the frame
    // that prints "won", and a kill may lose the save being written and the one waiting behind it,
    // into which every save handed over meanwhile is merged. A loaded machine can hold one fsync
    // over several headless levels, so the lines printed say nothing of what reached the disk; what
    // holds at every kill is that the store is whole, never goes back and never runs ahead of the
    // wins played. (The writer's own kill test checks which saves a kill can lose.)
    int highestWon = 0;
    int lastStored = 1;
    int kills = 0;
    for (int round = 0; round < 50; ++round) {
        const auto err = folder / ("stderr-" + std::to_string(round) + ".txt");
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::freopen(err.c_str(), "w", stderr);
            std::freopen("/dev/null", "w", stdout);
            ::execl(PINDROW_BINARY, PINDROW_BINARY, "--levels", "500", "--headless", "--bot", "--data-dir", data.c_str(), nullptr);
            ::_exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs(rng)));
        kills += ::kill(pid, SIGKILL) == 0;
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Every "won" line was printed after the frame that handed its save to the writer.
        const std::string lines = Slurp(err);
        std::istringstream in(lines);
        for (std::string line; std::getline(in, line);) {
            int level = 0;
            char verdict[8] = {};
            if (std::sscanf(line.c_str(), "pindrow: level %d %7s", &level, verdict) != 2) continue;
            if (std::string(verdict) == "won") highestWon = std::max(highestWon, level);
        }
        const Stored stored = ReadStore(data);
        ASSERT_TRUE(stored.clean) << "round " << round;
        ASSERT_GE(stored.level, lastStored) << "round " << round << ": the store went back\n" << lines;
        ASSERT_LE(stored.level, highestWon + 1) << "round " << round << ": the store holds a level nobody reached\n" << lines;
        lastStored = stored.level;
    }
    EXPECT_EQ(kills, 50);
    EXPECT_GT(lastStored, 1) << "no win reached the disk in 50 rounds";
    EXPECT_GT(highestWon, 0) << "no level was completed between the kills (one level took " << oneLevelMs << " ms, kills at 40 to "
                             << latestMs << " ms)";
}

// What sits in the preferences file's place at start-up: the game neither hangs nor stops, says
// so in one warning, and treats it as the store would: a FIFO as damage (replaced at the first
// save), a folder as a file it cannot read (kept, and nothing saved).
TEST(PindrowTest, APreferencesFileThatIsNotAFileWarnsOnceAndThePlayGoesOn) {
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path& file);
        const char* says;
        bool replaced;
    };
    const Case cases[] = {
        {"fifo", [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "is damaged (not a regular file: a FIFO)", true},
        {"folder", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); },
         "cannot be read (Is a directory)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder folder;
        const auto data = folder / "data";
        std::filesystem::create_directory(data);
        c.make(DataFolder::PreferencesPath(data));
        const Result r = RunGame(folder, "--headless --bot --levels 1 --data-dir '" + data.string() + "'", "timeout 300 ");
        EXPECT_EQ(r.exit, 0) << r.err;
        EXPECT_NE(r.err.find("level 1 won"), std::string::npos) << r.err;
        int warnings = 0;
        for (std::size_t at = r.err.find("[warning]"); at != std::string::npos; at = r.err.find("[warning]", at + 1)) ++warnings;
        EXPECT_EQ(warnings, 1) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(std::filesystem::is_regular_file(DataFolder::PreferencesPath(data)), c.replaced);
        if (c.replaced) {
            EXPECT_EQ(ReadStore(data).level, 2);
        }
    }
}

// --- Windowed, under Xvfb -----------------------------------------------------------------------

double MeanDifference(const Picture& a, const Picture& b) {
    if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(static_cast<int>(a.rgb[i]) - static_cast<int>(b.rgb[i]));
    return sum / static_cast<double>(a.rgb.size());
}

TEST(PindrowTest, ScreenshotsOfTheMenuPlayAndWinPagesShowDifferentNonBlankFrames) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    testing::TempFolder folder;
    // The display and GL driver libraries keep a few allocations to the end of the process;
    // the leak report of a sanitizer build would be about them, not the game.
    const std::string xvfb = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1080x1920x24' ";
    struct Shot {
        const char* name;
        int frame;
    };
    // The bot taps to play at frame 20 and wins level 1 after about 1550 frames.
    std::vector<Picture> pictures;
    for (const Shot& shot : {Shot{"menu", 8}, Shot{"play", 400}, Shot{"win", 1700}}) {
        const auto file = folder / (std::string(shot.name) + ".png");
        const Result r = RunGame(folder, "--bot --level 1 --width 270 --height 480 --data-dir '" + (folder / shot.name).string() +
                                         "' --screenshot '" + file.string() + "' --at-frame " + std::to_string(shot.frame),
                             xvfb);
        ASSERT_EQ(r.exit, 0) << shot.name << ": " << r.err;
        pictures.push_back(LoadPicture(file));
        ASSERT_FALSE(pictures.back().rgb.empty()) << shot.name;
        EXPECT_GT(Spread(pictures.back()), 10.0) << shot.name << " looks blank";
    }
    EXPECT_GT(MeanDifference(pictures[0], pictures[1]), 4.0) << "menu and play look alike";
    EXPECT_GT(MeanDifference(pictures[1], pictures[2]), 4.0) << "play and win look alike";
    EXPECT_GT(MeanDifference(pictures[0], pictures[2]), 4.0) << "menu and win look alike";
}

// A windowed run steps by the real time of each frame; its recording holds those times, so the
// headless replay runs the same frames to the same result. The windowed --levels run ends on the
// last win page once the diamonds have landed and been saved.
TEST(PindrowTest, AWindowedRecordingReplaysHeadlessToTheSameFramesAndResult) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    testing::TempFolder folder;
    const std::string xvfb = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1080x1920x24' ";
    const std::string recording = (folder / "window.input").string();
    const auto data = folder / "window";
    const Result live = RunGame(folder, "--bot --levels 1 --seed 3 --width 270 --height 480 --stats --data-dir '" + data.string() +
                                            "' --record '" + recording + "'",
                                xvfb);
    ASSERT_EQ(live.exit, 0) << live.err;
    ASSERT_NE(LevelsOf(live.out).find("\"won\":true"), std::string::npos) << live.out;
    Preferences store(DataFolder::PreferencesPath(data), [](std::string_view) {});
    EXPECT_EQ(store.Get("coins", -1), LevelCoins(live.out));

    const Result replayed =
        RunGame(folder, "--headless --stats --data-dir '" + (folder / "replay").string() + "' --replay '" + recording + "'");
    ASSERT_EQ(replayed.exit, 0) << replayed.err;
    EXPECT_EQ(NumberAfter(replayed.out, "frames"), NumberAfter(live.out, "frames"));
    EXPECT_EQ(LevelsOf(replayed.out), LevelsOf(live.out));
}

}  // namespace
}  // namespace pindrow
