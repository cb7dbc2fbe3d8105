// ClipSynth: the game's short sounds, synthesized in code as mono 44100 Hz clips. Every sound has
// a soft attack and a smooth decay (no clicks) and peaks at `peak` (default 0.5) for headroom.
// The same arguments always give the same samples.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"

namespace pindrow {

class ClipSynth {
public:
    static constexpr int kFrequency = 44100;

    // A short bright tone that rises a little in pitch (buttons, multiplier steps).
    static std::shared_ptr<const AudioClip> Blip(float hz = 880.0f, float seconds = 0.09f, float peak = 0.5f);
    // A rubbery tone with vibrato and an upward slide; `variant` shifts pitch and vibrato rate.
    static std::shared_ptr<const AudioClip> Wobble(int variant = 0, float seconds = 0.24f, float peak = 0.5f);
    // A rising four-note arpeggio with a held last note (the level-win jingle).
    static std::shared_ptr<const AudioClip> Jingle(float peak = 0.5f);
    // A soft pop: a low thump under a brief filtered noise puff; `variant` changes the pitch.
    static std::shared_ptr<const AudioClip> Shot(int variant = 0, float peak = 0.5f);
    // A very short tick for interface presses.
    static std::shared_ptr<const AudioClip> Click(float peak = 0.4f);
    // Two bell-like notes a fourth apart, ringing out (coins).
    static std::shared_ptr<const AudioClip> CoinRing(float peak = 0.45f);
    // A light background loop: four bars of plucked arpeggios over a soft bass (C, G, Am, F) at
    // 112 beats a minute, about 8.6 s. Every note dies away within its own slot, so the clip
    // repeats without a seam.
    static std::shared_ptr<const AudioClip> MusicLoop(float peak = 0.3f);
};

}  // namespace pindrow
