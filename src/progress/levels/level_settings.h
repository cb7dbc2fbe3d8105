// LevelSettings: keeps the win and fail streaks and derives two tuning values from them and the
// player's shot count. Leans on the game manager's events, Player and the scene's random source.
#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"
#include "progress/player.h"

namespace pindrow {

class LevelSettings : public Behaviour<LevelSettings> {
public:
    // The last LevelSettings created; nothing else reads it.
    static inline Ref<LevelSettings> Instance;

    // While set, SetStats changes nothing. Cleared on creation.
    bool useEditorStats = false;
    // Source of the shot count.
    Ref<Player> player;
    // 5 × shots, plus 5 from five wins in a row (SetStats).
    int32_t maxHealth = 0;
    // Scene-set; nothing reads them.
    float multiplyProb = 0.0f;
    float spawnProb = 0.0f;
    // 4 or 2, drawn by SetStats.
    int32_t maxMultiply = 0;
    // Failures since the last win / wins since the last failure.
    int32_t failCounter = 0;
    int32_t winCounter = 0;

    // Registers as Instance (the last one created wins) and clears useEditorStats.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(RefVisitor& visitor) override { visitor(player); }

    // Derives maxHealth and maxMultiply (one random draw); nothing while useEditorStats is set
    // or without a player.
    void SetStats();
    // A win clears the fail streak and extends the win streak; a failure the reverse.
    void Win();
    void Fail();
};

}  // namespace pindrow
