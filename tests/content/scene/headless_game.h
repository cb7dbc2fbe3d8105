// The assembled game on a headless test scene: the systems the game scene needs (input from
// `source`, the UI, silent audio, haptics on `haptics`, render settings), its services with no
// storage, and the game scene built at `level` (from the content in `assetsDir`, the built-in
// assets when empty). Every test of the whole scene builds it this way.
#pragma once

#include <memory>
#include <string>

#include "content/scene/game_scene.h"
#include "platform/audio/audio_system.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/render_settings.h"
#include "platform/services/haptics.h"
#include "platform/ui/ui_system.h"

namespace pindrow::testing {

inline GameScene BuildHeadlessGame(Scene& scene, int level, std::unique_ptr<InputSource> source = nullptr,
                                   std::unique_ptr<HapticsBackend> haptics = nullptr, const std::string& assetsDir = "") {
    scene.AddSystem<Input>(std::move(source));
    scene.AddSystem<UiSystem>();
    AudioSettings audio;
    audio.output = AudioOutput::Silent;
    scene.AddSystem<AudioSystem>(scene.log, audio);
    scene.AddSystem<Haptics>(std::move(haptics));
    scene.AddSystem<RenderSettings>();
    GameOptions options;
    options.noStorage = true;
    options.level = level;
    options.assetsDir = assetsDir;
    AddGameServices(scene, options);
    return BuildGameScene(scene, options);
}

}  // namespace pindrow::testing
