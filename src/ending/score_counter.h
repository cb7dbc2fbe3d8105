// ScoreCounter: the level's score label, reset whenever a level is prepared, with a plain score
// and a growing bonus score for scoring events in level content. Leans on GameManager (its
// OnPrepareLevel event and gameOver flag) and UI labels.
#pragma once

#include <cstdint>
#include <vector>

#include "flow/game_manager.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace pindrow {

class ScoreCounter : public Behaviour<ScoreCounter> {
public:
    // The level's score; its own, not the game manager's high score.
    int32_t score = 0;
    // Shows score.
    Ref<Text> scoreText;
    // Bonus pop-ups: the first (carrying a Text on it or below it) shows bonuses; all are hidden
    // on reset.
    std::vector<Ref<GameObject>> extraScore;
    // Extra-score events this level, and so the current bonus multiplier.
    int32_t nearMissMulti = 0;

    // Caches the game manager singleton.
    void OnStart() override;
    // Listens to GameManager::OnPrepareLevel (never twice).
    void OnEnable() override;
    void OnDisable() override;

    // The reset: score and multiplier 0, an empty label shown, every bonus pop-up hidden.
    void OnPrepareLevel();
    // Adds m to score and shows it; nothing while the game is over. Saturates at the int32 limits.
    void AddScore(int32_t m);
    // Raises the multiplier, shows "+" and b = m × multiplier on the first pop-up and adds b to
    // score; nothing while the game is over. showTxt has no effect. Saturates like AddScore.
    void ExtraScore(int32_t m, bool showTxt);

    void VisitRefs(RefVisitor& visitor) override {
        visitor(scoreText);
        visitor(extraScore);
        visitor(game);
    }

private:
    // True while scoring counts: the game manager is known and a level is being played.
    bool Playing() const;
    void ShowScore();

    Ref<GameManager> game;
};

}  // namespace pindrow
