// GameManager: the single live manager of the game's pages, the level lifecycle and its seven
// class-wide events, the level's coins and the level-end payout. Leans on Player (progress),
// ConfigButton (settings menu) and the scene's haptics, analytics and audio services.
#pragma once

#include <cstdint>

#include "flow/config_button.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/particles/particle_system.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "progress/player.h"

namespace pindrow {

// The pages of the user interface.
enum class PageState : int32_t { MainMenu = 0, Play = 1, LevelWin = 2, GameOver = 3 };

class GameManager : public Behaviour<GameManager> {
public:
    // The single live manager; empty (dead) until the first manager is created.
    static inline Ref<GameManager> Instance;
    // A level starts being played (StartGame).
    static inline Event<> OnNextLevel;
    // The next level must be built and everything reset to its start (main menu, NextLevel, Prepare).
    static inline Event<> OnPrepareLevel;
    // The level was won (LevelFinish, after the level number advanced).
    static inline Event<> OnLevelWin;
    // The level ended, won or lost (LevelFinish, first of all).
    static inline Event<> OnLevelEnd;
    // The level was lost (LevelFinish).
    static inline Event<> OnLevelFail;
    // Level tuning values should be recomputed; nothing in the manager raises it.
    static inline Event<> OnSetLevelStats;
    // A coin was collected (OnCoinCollect).
    static inline Event<> OnCollectCoin;
    // Listeners each of these events has room for once the first manager is created.
    static constexpr int kReservedListeners = 64;

    // Scene-set references. Each may be missing; a step that needs a missing one is skipped.
    Ref<GameObject> TapToPlay;
    Ref<GameObject> mainCamera;
    // The object whose transform marks the camera's start; nothing reads it.
    Ref<GameObject> cameraStart;
    Ref<GameObject> skipLevelButton;
    Ref<ParticleSystem> coinCollect;
    Ref<GameObject> LevelwinCanvas;
    Ref<GameObject> MainMenuCanvas;
    Ref<GameObject> progressCanvas;
    Ref<Text> levelText;
    Ref<GameObject> GameOverCanvas;
    Ref<GameObject> NewHighScore;
    Ref<GameObject> MenuUI;
    Ref<ConfigButton> configBtn;
    Ref<GameObject> title;
    Ref<Text> levelEndingCoins;
    Ref<Text> highscore;
    Ref<Player> player;
    // Failures since the last win, counted by the manager; nothing reads it.
    int32_t levelFailCounter = 0;
    Ref<Text> coinsText;
    // True while no level is being played: from creation to StartGame, and from the first
    // LevelFinish of a level to the next StartGame.
    bool gameOver = false;
    // Whether haptic feedback is switched on.
    bool vibration = false;
    bool debugStart = false;
    // Compared with the player's high score at every level end. Set by the scene.
    int32_t score = 0;
    Ref<Toggle> vibrationButton;
    float energyFillrate = 0.0f;
    // Coins collected since the current level was started.
    int32_t currentLevelCoins = 0;

    // Frame rate 60, haptics on, registers as Instance (a second manager destroys its own
    // object) and makes room in the level events, loads the player and shows the high score and
    // coin total.
    void OnCreate() override;
    // Shows the main menu (the registered manager only).
    void OnStart() override;

    // Hides every page, closes the settings menu, shows the skip-level control after two or
    // more failures in a row, then shows the page of `state` (MainMenu also prepares the level).
    void SetPageState(PageState state);
    // Clears the level's coins, raises OnNextLevel, shows the play page, reports a game start.
    void StartGame();
    // Raises OnPrepareLevel, then shows the main menu (which prepares a second time).
    void NextLevel();
    // Shows the main menu: one preparation of the same level.
    void PlayAgain();
    // Raises OnPrepareLevel.
    void Prepare();
    // Ends the level as a win or a fail; ignored while gameOver is already set.
    void LevelFinish(bool win, float m_score);
    // Credits the level's coins (multipl − 1) more times, saturating at the 32-bit limits, saves.
    void LevelEndingCoins(int32_t multipl);
    // Adds `amount` to the level's coins and the coin total (saturating), raises OnCollectCoin.
    // The coins are saved with the next save of the manager (see SaveCollectedCoins).
    void OnCoinCollect(int32_t amount);
    // Saves the player's progress when coins were credited since the manager last saved: called
    // when the last reward diamond of a win lands, and by the manager itself before the next
    // level is prepared and when it is destroyed (the game quits), so no credited coin is lost
    // and a win's diamonds cost one save, not one each.
    void SaveCollectedCoins();
    // Saves coins still unsaved (the game is quitting or the scene goes away).
    void OnDestroy() override;
    // Switches haptic feedback off, or on with a sample of the success pattern. Not saved.
    void OnNoVibration();
    // Global listener volume below 0.5 becomes 1, otherwise 0. Not saved.
    void ChangeSound();
    // Clears the fail streak and advances the level; nothing saved, raised or shown.
    void DEBUGlevel();
    // Adds one to the fail streak; nothing saved, raised or shown.
    void LevelFailed();

    void VisitRefs(RefVisitor& visitor) override;

private:
    // Saves the player (when there is one) and forgets that coins were waiting.
    void Save();

    // Coins were credited after the last save.
    bool coinsUnsaved = false;
};

}  // namespace pindrow
