// GameFeedback: the scene's bindings of sound and floating texts to what happens in play — a
// coin ring and a rising "+1" for every coin, the wobble sound when the look changes, the
// multiplier sound when a run-out step pays, and a clean payout label at every preparation.
// Leans on GameManager's events, the character manager's current look, SoundManager,
// RisingScoresPool and an audio source.
#pragma once

#include <memory>
#include <string>

#include "character/character_stats.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/ui/text.h"

namespace pindrow {

class GameFeedback : public Behaviour<GameFeedback> {
public:
    // Plays the coin ring.
    Ref<AudioSource> coinSource;
    std::shared_ptr<const AudioClip> coinClip;
    // The game manager's payout label (levelEndingCoins).
    Ref<Text> payoutLabel;

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void VisitRefs(RefVisitor& visitor) override {
        visitor(coinSource);
        visitor(payoutLabel);
    }

private:
    void CoinCollected();
    void Prepared();

    struct LookKey {
        bool man = true, muscle = false, saya = false, heels = false;
        HairType hair = HairType::LongHair;
        Color colour{0.0f};
        bool operator==(const LookKey&) const = default;
    };
    bool haveLook = false;
    LookKey lastLook;
    std::string lastPayout;
};

}  // namespace pindrow
