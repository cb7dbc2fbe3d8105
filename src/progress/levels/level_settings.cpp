// The streak counters and the tuning values derived from them.
#include "progress/levels/level_settings.h"

#include <algorithm>
#include <limits>

#include "flow/game_manager.h"
#include "platform/core/random.h"
#include "platform/core/singleton.h"

namespace pindrow {
namespace {

// Counts wins and failures in a row from the game manager's events, and on the level-stats event
// turns the win streak and the player's shots into the tuning values. The streaks live in this
// component's fields, so events raised while it is disabled are not counted. Only the win streak
// affects the result.
constexpr int32_t kHealthPerShot = 5;
constexpr int32_t kStreakBonus = 5;
constexpr int32_t kStreakForBonus = 5;
constexpr float kHighMultiplyChance = 0.3f;

// Clamps to the 32-bit range, so callers do their sums in 64 bits first.
int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

void LevelSettings::OnCreate() {
    RegisterSingleton(Instance, *this, SingletonPolicy::LastWins);
    useEditorStats = false;
}

void LevelSettings::OnEnable() {
    GameManager::OnSetLevelStats.Subscribe<&LevelSettings::SetStats>(this);
    GameManager::OnLevelWin.Subscribe<&LevelSettings::Win>(this);
    GameManager::OnLevelFail.Subscribe<&LevelSettings::Fail>(this);
}

void LevelSettings::OnDisable() {
    GameManager::OnSetLevelStats.Unsubscribe<&LevelSettings::SetStats>(this);
    GameManager::OnLevelWin.Unsubscribe<&LevelSettings::Win>(this);
    GameManager::OnLevelFail.Unsubscribe<&LevelSettings::Fail>(this);
}

// On an early return both values keep what they had and no random number is drawn.
void LevelSettings::SetStats() {
    if (useEditorStats) return;
    const Player* progress = player.Get();
    if (!progress) return;
    // The shot count comes from the preferences store: saturate rather than overflow.
    int64_t health = static_cast<int64_t>(kHealthPerShot) * progress->amountOfShots;
    // The bonus is flat: 3 shots give 15 after four wins in a row, and 20 after five or after
    // twelve.
    if (winCounter >= kStreakForBonus) health += kStreakBonus;
    maxHealth = Saturate(health);
    maxMultiply = Rng().Value() < kHighMultiplyChance ? 4 : 2;
}

void LevelSettings::Win() {
    failCounter = 0;
    winCounter = Saturate(static_cast<int64_t>(winCounter) + 1);
}

void LevelSettings::Fail() {
    failCounter = Saturate(static_cast<int64_t>(failCounter) + 1);
    winCounter = 0;
}

}  // namespace pindrow
