// SoundManager: the game's short sounds, most of them paired with a haptic pattern requested
// before the sound starts: a throttled random wobble, rotating multiplier and shot sounds, a
// button click and the level-win jingle. Leans on audio sources and the haptics service.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"

namespace pindrow {

class SoundManager : public Behaviour<SoundManager> {
public:
    // The first manager created; a later one does not replace a live one.
    static inline Ref<SoundManager> Instance;

    // Scaled seconds since the start at which the last wobble sound played.
    float timer = 0.0f;
    Ref<AudioSource> levelWin;
    // The background loop; it plays from the start through the same mixer as every other sound,
    // so the sound switch silences it too.
    Ref<AudioSource> music;
    Ref<AudioSource> buttonClick;
    // Played in turn.
    std::vector<Ref<AudioSource>> shotSounds;
    // Shot sounds played so far; never reset, so the rotation runs on across levels.
    int32_t shotIndex = 0;
    // One picked at random each time.
    std::vector<Ref<AudioSource>> wobbleSounds;
    // Played in turn.
    std::vector<Ref<AudioSource>> multiplySound;
    // Multiplier sounds played so far; never reset.
    int32_t multiplyIndex = 0;

    // Registers as Instance when none is live.
    void OnCreate() override;
    // Listens to GameManager::OnLevelWin while enabled.
    void OnEnable() override;
    void OnDisable() override;

    // Soft impact and a random wobble sound, at most once per 0.1 s of game time; faster
    // requests are dropped whole (no sound, no haptic).
    void PlayWobbleSound();
    // Success pattern and the next multiplier sound in turn.
    void MultiplySound();
    // Rigid impact and the next shot sound in turn.
    void ShootSound();
    // Soft impact and the button click.
    void ButtonSound();
    // Footsteps have no sound; kept for the controls and animations that call them.
    void PlayFootSteps() {}
    void StopFootSteps() {}

    void VisitRefs(RefVisitor& visitor) override;

private:
    // Plays the win jingle.
    void LevelClear();
    // Plays entry `index` of `sounds` (modulo its length) and counts it; an empty list plays
    // nothing and leaves the count.
    static void PlayInTurn(const std::vector<Ref<AudioSource>>& sounds, int32_t& index);
};

}  // namespace pindrow
