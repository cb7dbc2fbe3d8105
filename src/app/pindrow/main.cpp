// pindrow: the game. Parses the command line, loads the content (broken content exits with 2
// and the loader's message) and runs the windowed loop, the headless loop or the level check
// (no display or no usable GPU exits with 3).
#include <cstdio>
#include <exception>
#include <fstream>
#include <limits>
#include <string>

#include <CLI/CLI.hpp>

#include "app/pindrow/browser_runner.h"
#include "app/pindrow/game_runner.h"
#include "app/pindrow/whole_number_range.h"
#include "content/scene/content_reference.h"
#include "content/scene/game_scene.h"

namespace {

// The largest level, level count or frame count the command line takes.
constexpr int64_t kMaxCount = std::numeric_limits<int32_t>::max();

// A replay starts where its recording did: the level and seed its first comment names, unless
// the command line names them.
void ReadReplayStart(pindrow::GameOptions& options, bool levelGiven, bool seedGiven) {
    // If the replay cannot be opened, the first getline fails, the loop body never runs and the
    // options stay as parsed.
    std::ifstream in(options.replay);
    std::string line;
    // Only the first four lines are searched, and the tag must start a line: rfind with position 0
    // tests no other place.
    for (int n = 0; n < 4 && std::getline(in, line); ++n) {
        const std::string tag = "# pindrow-run ";
        if (line.rfind(tag, 0) != 0) continue;
        unsigned long long seed = 0;
        int level = 0;
        // Both numbers must parse or neither is used. A line "# pindrow-run level=7 seed=42" gives
        // level 7 and seed 42; with --level 3 on the command line the level stays 3 and only the
        // seed comes from the file.
        if (std::sscanf(line.c_str() + tag.size(), "level=%d seed=%llu", &level, &seed) == 2) {
            // A level of zero or below is ignored, as --level would refuse it too; the seed has no
            // such limit.
            if (!levelGiven && level > 0) options.level = level;
            if (!seedGiven) options.seed = seed;
        }
        // The first tagged line settles the search, even when its numbers did not parse.
        return;
    }
}

}  // namespace

// Works in a fixed order: parse, print the references that need no content, refuse a headless run
// that could not end, take the replay's start, then load content and hand over to one runner,
// whose result becomes the exit code.
int main(int argc, char** argv) {
    pindrow::GameOptions options;
    CLI::App app{"Pindrow: a 3D runner for portrait screens. Drag to steer the runner through the gates that match the target look."};
    app.add_flag("--headless", options.headless, "Run the same frame loop with no window, GPU or sound device (1/60 s frames); needs --bot, --replay or --frames");
    app.add_flag("--bot", options.bot, "Let the game play itself through the input (as a finger would)");
    // The option's handle is kept, as the seed's is below, because its count() later tells a typed
    // value from a default; options.level alone cannot.
    auto* level = app.add_option("--level", options.level, "Start at level N (default: the saved progress)")->check(pindrow::WholeNumberRange(1, kMaxCount));
    app.add_option("--levels", options.levels, "Play N levels in a row, then exit (a lost level is retried)")->check(pindrow::WholeNumberRange(1, kMaxCount));
    auto* seed = app.add_option("--seed", options.seed, "Seed of the random source (default 1)");
    app.add_option("--data-dir", options.dataDir, "Keep preferences, the save file and analytics in this folder");
    app.add_option("--assets", options.assetsDir, "Load the level catalogue and tuning from this folder");
    auto* record = app.add_option("--record", options.record, "Write every frame's input to FILE");
    auto* replay = app.add_option("--replay", options.replay, "Play the input recorded in FILE instead of live input")->check(CLI::ExistingFile);
    record->excludes(replay);
    app.add_option("--frames", options.frames, "Run N frames, then exit")->check(pindrow::WholeNumberRange(1, kMaxCount));
    auto* shot = app.add_option("--screenshot", options.screenshot, "Write a PNG of frame --at-frame to FILE, then exit");
    auto* at = app.add_option("--at-frame", options.atFrame, "The frame the screenshot shows (from 1)")->check(pindrow::WholeNumberRange(1, kMaxCount));
    // The two options need each other, so either one alone is a parse error.
    shot->needs(at);
    at->needs(shot);
    // get_option throws for a name it does not know, so --headless has to be registered before
    // this line.
    shot->excludes(app.get_option("--headless"));
    app.add_flag("--verify-levels", options.verifyLevels, "Let the bot, an idle player and a noisy bot play every level of the catalogue headless; one row per level and the difficulty curve, exit 1 if the bot loses one, the idle player wins one or the noisy bot loses one of the first ten");
    app.add_flag("--stats", options.stats, "Print one JSON line of run statistics at exit");
    app.add_option("--max-fps", options.maxFps, "Hold the game to N frames per second (60 or more: no cap; default: the tuning's)")
        ->check(pindrow::WholeNumberRange(4, 1000));
    app.add_flag("--video", options.video, "Start in the clean-capture mode: the interface out of sight for recording (V toggles it)");
    app.add_option("--width", options.width, "Window width (default 540)")->check(pindrow::WholeNumberRange(64, 8192));
    app.add_option("--height", options.height, "Window height (default 960)")->check(pindrow::WholeNumberRange(64, 8192));
    // These three stay out of GameOptions because only main acts on them: each prints something
    // and ends the program.
    bool levelFormat = false, levelSchema = false, describeLevels = false;
    app.add_flag("--level-format", levelFormat, "Print the reference of every content file, piece and field (Markdown), then exit");
    app.add_flag("--level-schema", levelSchema, "Print a JSON Schema of each content file type, keyed by catalogue, level and tuning, then exit");
    app.add_flag("--describe-levels", describeLevels, "Print one JSON line per catalogue level: its pieces by kind and its track length, then exit");
    app.footer(
        "Exit codes: 0 done; 1 a usage or file error, or a level the bot cannot win; 2 broken content; "
        "3 no display or no usable GPU.");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also reports --help by throwing a ParseError; exit() prints the fitting text and
        // returns 0 for help, nonzero for real errors.
        return app.exit(e);
    }
    // Both reference printouts return before anything is loaded, so they work without an assets
    // folder. With both flags given, the Markdown one wins.
    if (levelFormat) {
        std::fputs(pindrow::ContentFormatMarkdown().c_str(), stdout);
        return 0;
    }
    if (levelSchema) {
        std::puts(pindrow::ContentJsonSchemas().dump(2).c_str());
        return 0;
    }
    // With no window nothing can tap to play: a headless run without the bot, a replay or a frame
    // limit would wait forever.
    if (options.headless && !options.bot && options.replay.empty() && options.frames < 0 && !options.verifyLevels && !describeLevels) {
        // --frames accepts 1 and up, so a negative count can only mean that the option was not
        // given. The level check and the level description are let through because neither waits
        // for a tap.
        std::fprintf(stderr, "pindrow: --headless needs --bot, --replay or --frames (with no window nothing can tap to play)\n");
        return pindrow::kExitError;
    }
    // Runs after parsing, when count() is meaningful, and before a runner reads the level and
    // seed.
    if (!options.replay.empty()) ReadReplayStart(options, level->count() > 0, seed->count() > 0);
#ifdef __EMSCRIPTEN__
    pindrow::UseBrowserFolders(options);
#endif

    try {
        // The windowed path below gets just this folder, since it loads the content itself; the
        // other paths share the load that follows.
        const std::filesystem::path assets = options.assetsDir.empty() ? pindrow::DefaultAssetsDir() : std::filesystem::path(options.assetsDir);
#ifndef __EMSCRIPTEN__
        // The window opens while the content loads.
        if (!options.headless && !describeLevels && !options.verifyLevels) return pindrow::RunWindowed(options, assets);
#endif
        const pindrow::GameContent content = pindrow::LoadGameContent(assets);
        // Tested before the level check, so the description wins when both flags are given.
        if (describeLevels) {
            std::fputs(pindrow::DescribeLevels(content.catalogue).c_str(), stdout);
            return 0;
        }
        if (options.verifyLevels) return pindrow::RunVerifyLevels(options, content);
#ifdef __EMSCRIPTEN__
        return pindrow::RunInBrowser(options, content);
#else
        return pindrow::RunHeadless(options, content);
#endif
    } catch (const pindrow::ContentError& e) {
        // This handler stands ahead of the general one so that broken content ends with 2; in the
        // other order a std::exception handler could claim it and return 1.
        std::fprintf(stderr, "pindrow: broken content:\n%s\n", e.what());
        return pindrow::kExitContent;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pindrow: %s\n", e.what());
        return pindrow::kExitError;
    }
}
