// SoundManager: sound selection, the wobble throttle and the haptic pairing.
#include "flow/sound_manager.h"

#include <limits>

#include "flow/game_manager.h"
#include "platform/core/scene.h"
#include "platform/core/singleton.h"
#include "platform/services/haptics.h"

namespace pindrow {

namespace {

void Play(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.Get()) s->Play();
}

void RequestHaptic(const Component& component, HapticPattern pattern) {
    Haptics::Of(component.GetScene()).Play(pattern);
}

}  // namespace

void SoundManager::OnCreate() {
    RegisterSingleton(Instance, *this, SingletonPolicy::FirstWins);
}

// The event is static and can outlive this object, so OnDisable has to remove the same listener
// that is added here.
void SoundManager::OnEnable() { GameManager::OnLevelWin.Subscribe<&SoundManager::LevelClear>(this); }

void SoundManager::OnDisable() { GameManager::OnLevelWin.Unsubscribe<&SoundManager::LevelClear>(this); }

void SoundManager::PlayWobbleSound() {
    const double now = Time().sinceStart;
    // With the last wobble at 2.00 s, a request at 2.05 s is dropped and one at 2.15 s goes
    // through. The timer starts at 0, so requests in the first 0.1 s of game time are dropped too.
    if (now - timer <= 0.1) return;
    RequestHaptic(*this, HapticPattern::SoftImpact);
    // Stamped before the empty-list check, so the haptic stays throttled even when there is no
    // wobble sound to play.
    timer = static_cast<float>(now);
    if (wobbleSounds.empty()) return;
    Play(wobbleSounds[static_cast<size_t>(Rng().Int(0, static_cast<int>(wobbleSounds.size())))]);
}

void SoundManager::MultiplySound() {
    RequestHaptic(*this, HapticPattern::Success);
    PlayInTurn(multiplySound, multiplyIndex);
}

void SoundManager::ShootSound() {
    RequestHaptic(*this, HapticPattern::RigidImpact);
    PlayInTurn(shotSounds, shotIndex);
}

void SoundManager::ButtonSound() {
    RequestHaptic(*this, HapticPattern::SoftImpact);
    Play(buttonClick);
}

void SoundManager::LevelClear() { Play(levelWin); }

void SoundManager::PlayInTurn(const std::vector<Ref<AudioSource>>& sounds, int32_t& index) {
    if (sounds.empty()) return;
    const int64_t count = static_cast<int64_t>(sounds.size());
    // A negative count set by the scene still picks an entry; the count wraps to 0 at the
    // 32-bit limit rather than overflowing.
    const int64_t slot = ((int64_t{index} % count) + count) % count;
    // The remainder keeps the sign of a negative index, hence the added count: with three sounds,
    // index 4 gives slot 1 and index -1 gives (-1 + 3) % 3 = 2.
    Play(sounds[static_cast<size_t>(slot)]);
    // The turn is counted even when the chosen entry has no live source, so a gap in the list
    // costs one silent turn and does not stall the rotation.
    index = index == std::numeric_limits<int32_t>::max() ? 0 : index + 1;
}

void SoundManager::VisitRefs(RefVisitor& visitor) {
    visitor(levelWin);
    visitor(music);
    visitor(buttonClick);
    visitor(shotSounds);
    visitor(wobbleSounds);
    visitor(multiplySound);
}

}  // namespace pindrow
