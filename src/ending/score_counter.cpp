// ScoreCounter: the reset and the two scoring operations.
#include "ending/score_counter.h"

#include <algorithm>
#include <limits>
#include <string>

namespace pindrow {

namespace {
// Score arithmetic saturates instead of overflowing into undefined behaviour.
int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
}  // namespace

// Until this has run, Playing returns false and scoring calls are ignored.
void ScoreCounter::OnStart() { game = GameManager::Instance; }

void ScoreCounter::OnEnable() {
    // Removing first leaves one subscription even if this object was already listening.
    GameManager::OnPrepareLevel.Unsubscribe<&ScoreCounter::OnPrepareLevel>(this);
    GameManager::OnPrepareLevel.Subscribe<&ScoreCounter::OnPrepareLevel>(this);
}

void ScoreCounter::OnDisable() { GameManager::OnPrepareLevel.Unsubscribe<&ScoreCounter::OnPrepareLevel>(this); }

void ScoreCounter::OnPrepareLevel() {
    score = 0;
    nearMissMulti = 0;
    if (Text* label = scoreText.Get()) {
        // The label stays blank, not 0, until the first scoring call of the level.
        label->SetText("");
        label->GetObject().SetActive(true);
    }
    for (const Ref<GameObject>& popup : extraScore) {
        if (GameObject* o = popup.Get()) o->SetActive(false);
    }
}

bool ScoreCounter::Playing() const {
    const GameManager* manager = game.Get();
    return manager && !manager->gameOver;
}

void ScoreCounter::ShowScore() {
    if (Text* label = scoreText.Get()) label->SetText(std::to_string(score));
}

void ScoreCounter::AddScore(int32_t m) {
    if (!Playing()) return;
    // Widened to 64 bits before adding, so the sum cannot overflow ahead of the clamp: 2147483647
    // plus 5 stays 2147483647.
    score = Clamp32(int64_t{score} + m);
    ShowScore();
}

void ScoreCounter::ExtraScore(int32_t m, bool showTxt) {
    (void)showTxt;
    if (!Playing()) return;
    // Raised before use, so the first event pays m once. Three calls with m = 10 pay 10, 20 and
    // 30, and score grows by 60. Only the reset brings the multiplier back to 0.
    nearMissMulti = Clamp32(int64_t{nearMissMulti} + 1);
    const int32_t bonus = Clamp32(int64_t{m} * nearMissMulti);
    // The empty check comes first because front needs an element. With no pop-up the bonus still
    // counts.
    if (GameObject* popup = extraScore.empty() ? nullptr : extraScore.front().Get()) {
        // Written before the pop-up is activated, so it appears with the new number.
        if (Text* label = popup->GetComponentInChildren<Text>(true)) label->SetText("+" + std::to_string(bonus));
        popup->SetActive(true);
    }
    score = Clamp32(int64_t{score} + bonus);
    ShowScore();
}

}  // namespace pindrow
