// GameManager: pages, the level lifecycle and the coin payout, in the order listeners rely on.
#include "flow/game_manager.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/core/scene.h"
#include "platform/core/singleton.h"
#include "platform/services/analytics.h"
#include "platform/services/haptics.h"

namespace pindrow {

namespace {

// Coin and counter arithmetic saturates at the 32-bit limits instead of wrapping: a coin total
// that flips negative would be a corrupted save.
int32_t Clamp32(int64_t value) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(value, lo, hi));
}
int32_t SaturatingAdd(int32_t a, int64_t b) { return Clamp32(int64_t{a} + b); }
int64_t Product(int64_t a, int64_t b) { return a * b; }  // |a|, |b| <= 2^32: never overflows

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

void SetLabel(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.Get()) t->SetText(text);
}

}  // namespace

void GameManager::OnCreate() {
    Scene& scene = GetScene();
    scene.time.targetFrameRate = 60;
    vibration = true;
    // A manager created while another is registered removes its own object. One in a second live
    // scene fails loudly: the class-wide events would carry one scene's level into the other.
    if (RegisterSingleton(Instance, *this, SingletonPolicy::FirstWinsOthersLeave)) {
        gameOver = true;
        // Pages and level pieces join and leave the level events as they show and hide: room
        // for all of them now, so that a list never grows in the middle of play.
        for (Event<>* e :
             {&OnNextLevel, &OnPrepareLevel, &OnLevelWin, &OnLevelEnd, &OnLevelFail, &OnSetLevelStats, &OnCollectCoin}) {
            e->Reserve(kReservedListeners);
        }
        scene.KeepAcrossLoads(GetObject());
        // The facility follows `vibration`; a second manager leaves the first one's setting alone.
        Haptics::Of(scene).SetEnabled(true);
    }
    if (Player* p = player.Get()) {
        p->LoadPlayer();
        SetLabel(highscore, std::to_string(p->highscore));
        SetLabel(coinsText, std::to_string(p->coins));
    }
}

void GameManager::OnStart() {
    // A second manager is on its way out (its object is destroyed at the end of the frame) and
    // must leave the registered one untouched: it shows no page and prepares no level.
    if (!Instance.Refers(this)) return;
    SetPageState(PageState::MainMenu);
}

void GameManager::SetPageState(PageState state) {
    SetShown(MainMenuCanvas, false);
    SetShown(MenuUI, true);
    SetShown(progressCanvas, false);
    SetShown(LevelwinCanvas, false);
    SetShown(GameOverCanvas, false);
    SetShown(TapToPlay, false);
    SetShown(NewHighScore, false);
    if (ConfigButton* menu = configBtn.Get()) menu->CloseConfig();
    if (Player* p = player.Get()) SetShown(skipLevelButton, p->failCounter > 1);

    switch (state) {
        case PageState::MainMenu:
            // Coins still unsaved (reward diamonds that landed after the level's save) reach the
            // store before the next level is prepared.
            SaveCollectedCoins();
            if (Player* p = player.Get()) SetLabel(levelText, "Level " + std::to_string(p->level));
            SetShown(title, true);
            gameOver = true;
            SetShown(MainMenuCanvas, true);
            OnPrepareLevel.Raise();
            SetShown(TapToPlay, true);
            break;
        case PageState::Play:
            SetShown(progressCanvas, true);
            gameOver = false;
            break;
        case PageState::LevelWin:
            SetShown(title, false);
            SetShown(LevelwinCanvas, true);
            break;
        case PageState::GameOver:
            SetShown(progressCanvas, true);
            SetShown(title, false);
            SetShown(GameOverCanvas, true);
            break;
    }
}

void GameManager::StartGame() {
    currentLevelCoins = 0;
    OnNextLevel.Raise();
    SetPageState(PageState::Play);
    const Player* p = player.Get();
    Analytics::Of(GetScene()).GameStarted(p ? std::to_string(p->level) : "0");
}

void GameManager::NextLevel() {
    OnPrepareLevel.Raise();
    SetPageState(PageState::MainMenu);
}

void GameManager::PlayAgain() { SetPageState(PageState::MainMenu); }

void GameManager::Prepare() { OnPrepareLevel.Raise(); }

void GameManager::LevelFinish(bool win, float m_score) {
    if (gameOver) return;
    gameOver = true;
    OnLevelEnd.Raise();

    Player* p = player.Get();
    Haptics& haptics = Haptics::Of(GetScene());
    Analytics::Of(GetScene()).GameFinished(win, m_score, p && p->tutorialPlayed ? std::to_string(p->level) : "0");

    if (win) {
        haptics.Play(HapticPattern::Success);
        if (p) p->failCounter = 0;
        levelFailCounter = 0;
        if (p) {
            // A win with the tutorial flag still clear is the tutorial's: the level stays.
            if (p->tutorialPlayed) p->level = SaturatingAdd(p->level, 1);
            p->tutorialPlayed = true;
        }
        OnLevelWin.Raise();
        SetPageState(PageState::LevelWin);
    } else {
        OnLevelFail.Raise();
        haptics.Play(HapticPattern::Failure);
        if (p) p->failCounter = SaturatingAdd(p->failCounter, 1);
        SetPageState(PageState::GameOver);
        levelFailCounter = SaturatingAdd(levelFailCounter, 1);
    }

    if (p && score > p->highscore) {
        SetShown(NewHighScore, true);
        p->highscore = score;
        SetLabel(highscore, std::to_string(p->highscore));
    }
    Save();
}

void GameManager::LevelEndingCoins(int32_t multipl) {
    SetLabel(levelEndingCoins, std::to_string(Clamp32(Product(multipl, currentLevelCoins))));
    Player* p = player.Get();
    if (!p) return;
    p->coins = SaturatingAdd(p->coins, Product(int64_t{multipl} - 1, currentLevelCoins));
    Save();
    SetLabel(coinsText, std::to_string(p->coins));
}

void GameManager::OnCoinCollect(int32_t amount) {
    currentLevelCoins = SaturatingAdd(currentLevelCoins, amount);
    if (Player* p = player.Get()) {
        p->coins = SaturatingAdd(p->coins, amount);
        SetLabel(coinsText, std::to_string(p->coins));
        coinsUnsaved = true;
    }
    OnCollectCoin.Raise();
    Haptics::Of(GetScene()).Play(HapticPattern::RigidImpact);
}

void GameManager::SaveCollectedCoins() {
    if (coinsUnsaved) Save();
}

void GameManager::OnDestroy() { SaveCollectedCoins(); }

void GameManager::Save() {
    coinsUnsaved = false;
    if (Player* p = player.Get()) p->SavePlayer();
}

void GameManager::OnNoVibration() {
    Haptics& haptics = Haptics::Of(GetScene());
    if (vibration) {
        vibration = false;
        haptics.SetEnabled(false);
    } else {
        vibration = true;
        haptics.SetEnabled(true);
        haptics.Play(HapticPattern::Success);
    }
}

void GameManager::ChangeSound() {
    AudioSystem& audio = AudioSystem::Of(GetScene());
    audio.SetListenerVolume(audio.ListenerVolume() < 0.5f ? 1.0f : 0.0f);
}

void GameManager::DEBUGlevel() {
    Player* p = player.Get();
    if (!p) return;
    p->failCounter = 0;
    p->level = SaturatingAdd(p->level, 1);
}

void GameManager::LevelFailed() {
    if (Player* p = player.Get()) p->failCounter = SaturatingAdd(p->failCounter, 1);
}

void GameManager::VisitRefs(RefVisitor& visitor) {
    visitor(TapToPlay);
    visitor(mainCamera);
    visitor(cameraStart);
    visitor(skipLevelButton);
    visitor(coinCollect);
    visitor(LevelwinCanvas);
    visitor(MainMenuCanvas);
    visitor(progressCanvas);
    visitor(levelText);
    visitor(GameOverCanvas);
    visitor(NewHighScore);
    visitor(MenuUI);
    visitor(configBtn);
    visitor(title);
    visitor(levelEndingCoins);
    visitor(highscore);
    visitor(player);
    visitor(coinsText);
    visitor(vibrationButton);
}

}  // namespace pindrow
