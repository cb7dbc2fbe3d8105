// Sounds and floating texts bound to play.
#include "content/scene/game_feedback.h"

#include "character/character_manager.h"
#include "ending/rising_scores_pool.h"
#include "flow/game_manager.h"
#include "flow/sound_manager.h"

namespace pindrow {

void GameFeedback::OnEnable() {
    // Unsubscribing first leaves one subscription for each handler, even if an earlier one is
    // still in place.
    GameManager::OnCollectCoin.Unsubscribe<&GameFeedback::CoinCollected>(this);
    GameManager::OnCollectCoin.Subscribe<&GameFeedback::CoinCollected>(this);
    GameManager::OnPrepareLevel.Unsubscribe<&GameFeedback::Prepared>(this);
    GameManager::OnPrepareLevel.Subscribe<&GameFeedback::Prepared>(this);
}

void GameFeedback::OnDisable() {
    GameManager::OnCollectCoin.Unsubscribe<&GameFeedback::CoinCollected>(this);
    GameManager::OnPrepareLevel.Unsubscribe<&GameFeedback::Prepared>(this);
}

void GameFeedback::CoinCollected() {
    if (AudioSource* source = coinSource.Get(); source && coinClip) source->PlayOneShot(coinClip);
    // Only coins taken on the track rise as "+1"; the win page's diamonds fly into the counter.
    const GameManager* game = GameManager::Instance.Get();
    if (RisingScoresPool* pool = RisingScoresPool::Instance.Get(); pool && game && !game->gameOver) pool->Score(1);
}

void GameFeedback::Prepared() {
    if (Text* label = payoutLabel.Get()) label->SetText("");
    // Emptied together with the label, so OnFrame sees no change now, yet a payout equal to the
    // last level's still sounds.
    lastPayout.clear();
    // The next frame then only records the look, so a change of look between levels makes no
    // wobble.
    haveLook = false;
}

void GameFeedback::OnFrame() {
    if (CharacterManager* manager = CharacterManager::Instance.Get()) {
        const CharacterStats& s = manager->currentStats;
        const LookKey look{s.man, s.muscle, s.saya, s.heels, s.hairType, s.CachedHairColor()};
        if (haveLook && !(look == lastLook)) {
            if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->PlayWobbleSound();
        }
        // Stored every frame, so a change sounds once, however many fields differ.
        lastLook = look;
        haveLook = true;
    }
    // Payouts are noticed by polling the text: "" to "20" sounds once, "20" to "40" sounds again,
    // and rewriting "40" is silent. Emptying the label is remembered without a sound.
    if (const Text* label = payoutLabel.Get(); label && label->GetText() != lastPayout) {
        lastPayout = label->GetText();
        if (!lastPayout.empty()) {
            if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->MultiplySound();
        }
    }
}

}  // namespace pindrow
