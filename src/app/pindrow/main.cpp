// pindrow: the game. Parses the command line, picks the scene builder (the game scene once it is
// assembled, the demo scene until then) and runs the windowed or the headless frame loop.
#include <cstdio>
#include <exception>

#include <CLI/CLI.hpp>

#include "app/pindrow/game_runner.h"
#include "app/pindrow/scene_builder.h"

int main(int argc, char** argv) {
    pindrow::GameOptions options;
    CLI::App app{"Pindrow: a 3D runner for portrait screens"};
    app.add_flag("--headless", options.headless, "Run the same frame loop with no window, GPU or sound device (1/60 s frames)");
    app.add_option("--frames", options.frames, "Run N frames, then exit")->check(CLI::PositiveNumber);
    auto* shot = app.add_option("--screenshot", options.screenshot, "Write a PNG of frame --at-frame to FILE, then exit");
    auto* at = app.add_option("--at-frame", options.atFrame, "The frame the screenshot shows (from 1)")->check(CLI::PositiveNumber);
    shot->needs(at);
    at->needs(shot);
    auto* headless = app.get_option("--headless");
    shot->excludes(headless);
    app.add_option("--width", options.width, "Window width (default 540)")->check(CLI::Range(64, 8192));
    app.add_option("--height", options.height, "Window height (default 960)")->check(CLI::Range(64, 8192));
    app.add_option("--data-dir", options.dataDir, "Keep preferences, the save file and analytics in this folder");
    app.add_option("--seed", options.seed, "Seed of the random source");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }

    pindrow::SceneBuilder build = pindrow::GameSceneBuilder();
    if (!build) {
        std::printf("pindrow: the game scene is not assembled yet; showing the demo scene\n");
        std::fflush(stdout);
        build = &pindrow::BuildDemoScene;
    }
    try {
        return options.headless ? pindrow::RunHeadless(options, build) : pindrow::RunWindowed(options, build);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pindrow: %s\n", e.what());
        return pindrow::kExitError;
    }
}
