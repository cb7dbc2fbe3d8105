// The game scene: loads the content (the level catalogue and the scene tuning), adds the services
// that keep progress in the data folder, and assembles the game — the game manager with all its
// pages, the runner with its eight models, camera and meter, the character manager, the level
// loader, the effect pools and the sounds. The app adds the device systems (input, UI, audio,
// haptics, render settings, renderer) before calling BuildGameScene.
// Leans on every game folder, the level and model content and the platform services.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/levels/catalogue.h"
#include "content/scene/game_options.h"
#include "content/scene/scene_style.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace pindrow {

class CharacterManager;
class GameManager;
class Interpolation;
class LevelPrefabs;
class Player;
class Scene;

// The assets could not be loaded; what() is the loader's message (one line per fault).
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct GameContent {
    Catalogue catalogue;
    SceneStyle style;
};

// The assets folder: share/pindrow/assets of the installation the executable belongs to, or else
// the source tree's assets/ (a development build).
std::filesystem::path DefaultAssetsDir();
// Reads catalogue.json, every level file and tuning.json of `assetsDir`; throws ContentError
// with every fault found.
GameContent LoadGameContent(const std::filesystem::path& assetsDir);

// The services the game keeps in the data folder: the physics world, the preferences store and
// the analytics log. An unwritable data folder gives one warning and a store that is never
// written. `options.noStorage` keeps nothing on disk. Call once, before BuildGameScene.
void AddGameServices(Scene& scene, const GameOptions& options);

// Handles into the built scene for the frame loop, the bot and tests. Each stays valid for the
// life of the scene.
struct GameScene {
    Ref<GameManager> game;
    Ref<Player> player;
    Ref<CharacterManager> characters;
    Ref<Interpolation> follower;
    Ref<LevelPrefabs> levels;
    Ref<GameObject> runner;
    // The controls a player (or the bot) taps, by page.
    Ref<GameObject> tapToPlay;
    Ref<GameObject> settingsButton;
    Ref<GameObject> soundButton;
    Ref<GameObject> vibrationButton;
    Ref<GameObject> skipButton;
    Ref<GameObject> nextButton;
    Ref<GameObject> retryButton;
    // The pages, as the game manager shows them.
    Ref<GameObject> mainMenuPage;
    Ref<GameObject> playPage;
    Ref<GameObject> winPage;
    Ref<GameObject> gameOverPage;
    // The win page's reward diamonds.
    std::vector<Ref<GameObject>> diamonds;
    // Entries of the main catalogue.
    int catalogueSize = 0;
};

// Builds the game into `scene` from loaded content. `options.level` > 0 overrides the stored
// level number. The main menu shows (and the first level is built) on the scene's first frame.
GameScene BuildGameScene(Scene& scene, const GameOptions& options, const GameContent& content);
// Loads the content of `options.assetsDir` (or the built-in assets) and builds the game; throws
// ContentError when the content is broken.
GameScene BuildGameScene(Scene& scene, const GameOptions& options);

}  // namespace pindrow
