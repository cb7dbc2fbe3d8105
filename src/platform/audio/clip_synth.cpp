// The synthesis: additive sines and a one-pole filtered noise, shaped by attack/decay envelopes,
// then scaled so the loudest sample sits at the requested peak.
#include "platform/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pindrow {

namespace {
constexpr float kTau = 6.28318530718f;
constexpr float kRate = static_cast<float>(ClipSynth::kFrequency);

// Rises over `attack` seconds (a raised cosine), then decays exponentially with time constant
// `decay`, and fades linearly over the last 10 ms so the clip ends exactly at silence.
float Envelope(float t, float length, float attack, float decay) {
    float a = t < attack ? 0.5f - 0.5f * std::cos(3.14159265f * t / attack) : 1.0f;
    float d = std::exp(-std::max(t - attack, 0.0f) / decay);
    float tail = std::clamp((length - t) / 0.01f, 0.0f, 1.0f);
    return a * d * tail;
}

// Renders `seconds` of `voice(t, phaseState)` and normalizes to `peak`.
std::shared_ptr<const AudioClip> Render(std::string name, float seconds, float peak, const std::function<float(float)>& voice) {
    const int frames = std::max(1, static_cast<int>(seconds * kRate));
    std::vector<float> s(static_cast<std::size_t>(frames));
    float loudest = 0.0f;
    for (int i = 0; i < frames; ++i) {
        s[static_cast<std::size_t>(i)] = voice(static_cast<float>(i) / kRate);
        loudest = std::max(loudest, std::fabs(s[static_cast<std::size_t>(i)]));
    }
    if (loudest > 0.0f) {
        const float g = std::clamp(peak, 0.0f, 1.0f) / loudest;
        for (float& v : s) v *= g;
    }
    return std::make_shared<const AudioClip>(std::move(name), 1, ClipSynth::kFrequency, std::move(s));
}

// A phase accumulator so that pitch can glide without jumps in the waveform.
struct Oscillator {
    float phase = 0.0f;
    float Step(float hz) {
        phase += kTau * hz / kRate;
        if (phase > kTau) phase -= kTau;
        return phase;
    }
};

struct Noise {
    uint32_t state = 22222u;
    float low = 0.0f;
    // White noise through a one-pole low-pass (`smooth` near 1 is darker).
    float Next(float smooth) {
        state = state * 1664525u + 1013904223u;
        float white = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
        low += (1.0f - smooth) * (white - low);
        return low;
    }
};
}  // namespace

std::shared_ptr<const AudioClip> ClipSynth::Blip(float hz, float seconds, float peak) {
    Oscillator osc;
    return Render("blip", seconds, peak, [=](float t) mutable {
        float f = hz * (1.0f + 0.12f * std::min(t / seconds, 1.0f));
        float p = osc.Step(f);
        return (std::sin(p) + 0.25f * std::sin(2.0f * p)) * Envelope(t, seconds, 0.004f, seconds * 0.45f);
    });
}

std::shared_ptr<const AudioClip> ClipSynth::Wobble(int variant, float seconds, float peak) {
    const float base = 360.0f * std::pow(1.12246f, static_cast<float>(variant % 5));
    const float rate = 16.0f + 3.0f * static_cast<float>(variant % 3);
    Oscillator osc;
    return Render("wobble" + std::to_string(variant), seconds, peak, [=](float t) mutable {
        float slide = 1.0f + 0.5f * (t / seconds);
        float f = base * slide * (1.0f + 0.12f * std::sin(kTau * rate * t));
        float p = osc.Step(f);
        return (std::sin(p) + 0.15f * std::sin(3.0f * p)) * Envelope(t, seconds, 0.012f, seconds * 0.5f);
    });
}

std::shared_ptr<const AudioClip> ClipSynth::Jingle(float peak) {
    static constexpr float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    constexpr float step = 0.11f;
    constexpr float length = 3 * step + 0.5f;
    return Render("jingle", length, peak, [=](float t) {
        float sum = 0.0f;
        for (int n = 0; n < 4; ++n) {
            float start = step * static_cast<float>(n);
            if (t < start) break;
            float local = t - start;
            float ring = n == 3 ? 0.22f : 0.09f;
            float env = Envelope(local, length - start, 0.006f, ring);
            float p = kTau * notes[n] * local;
            sum += (std::sin(p) + 0.3f * std::sin(2.0f * p) + 0.1f * std::sin(3.0f * p)) * env;
        }
        return sum;
    });
}

std::shared_ptr<const AudioClip> ClipSynth::Shot(int variant, float peak) {
    const float thumpHz = 150.0f * std::pow(1.06f, static_cast<float>(variant % 4));
    constexpr float length = 0.16f;
    Oscillator osc;
    Noise noise;
    noise.state += static_cast<uint32_t>(variant) * 7919u;
    return Render("shot" + std::to_string(variant), length, peak, [=](float t) mutable {
        float f = thumpHz * (1.0f + 1.5f * std::exp(-t / 0.015f));  // the pitch drops fast: a pop
        float thump = std::sin(osc.Step(f)) * Envelope(t, length, 0.002f, 0.04f);
        float puff = noise.Next(0.85f) * 2.5f * Envelope(t, length, 0.001f, 0.012f);
        return thump + 0.5f * puff;
    });
}

std::shared_ptr<const AudioClip> ClipSynth::Click(float peak) {
    constexpr float length = 0.035f;
    Noise noise;
    return Render("click", length, peak, [=](float t) mutable {
        float tone = std::sin(kTau * 1900.0f * t) * Envelope(t, length, 0.0015f, 0.006f);
        return tone + 0.3f * noise.Next(0.6f) * Envelope(t, length, 0.001f, 0.003f);
    });
}

std::shared_ptr<const AudioClip> ClipSynth::CoinRing(float peak) {
    constexpr float length = 0.45f;
    constexpr float second = 0.07f;
    return Render("coin", length, peak, [=](float t) {
        auto bell = [](float hz, float local, float remaining) {
            float env = Envelope(local, remaining, 0.003f, 0.12f);
            float p = kTau * hz * local;
            return (std::sin(p) + 0.35f * std::sin(2.76f * p) * std::exp(-local / 0.05f)) * env;
        };
        float v = 0.6f * bell(1318.5f, t, length);
        if (t >= second) v += bell(1760.0f, t - second, length - second);
        return v;
    });
}

std::shared_ptr<const AudioClip> ClipSynth::MusicLoop(float peak) {
    // An eighth note is a whole number of frames, so the loop's length is exact.
    constexpr int kEighthFrames = 11812;  // 60 / 112 / 2 s
    constexpr float kEighth = static_cast<float>(kEighthFrames) / kRate;
    constexpr int kSlots = 32;            // four bars of eight eighths
    // Each bar's chord, lowest note first.
    static constexpr float kChords[4][3] = {
        {261.63f, 329.63f, 392.0f}, {196.0f, 246.94f, 293.66f}, {220.0f, 261.63f, 329.63f}, {174.61f, 220.0f, 261.63f}};
    // The arpeggio's notes per eighth: chord tones, 3 for the root an octave up.
    static constexpr int kPattern[8] = {0, 1, 2, 1, 3, 2, 1, 2};
    auto note = [](float local, float length, float decay) {
        const float a = local < 0.006f ? 0.5f - 0.5f * std::cos(3.14159265f * local / 0.006f) : 1.0f;
        const float tail = std::clamp((length - local) / 0.02f, 0.0f, 1.0f);
        return a * std::exp(-local / decay) * tail;
    };
    return Render("music loop", kEighth * kSlots, peak, [&](float t) {
        const int slot = std::clamp(static_cast<int>(t / kEighth), 0, kSlots - 1);
        const int bar = slot / 8;
        const float local = t - static_cast<float>(slot) * kEighth;
        const float* chord = kChords[bar];
        const int tone = kPattern[slot % 8];
        const float hz = tone == 3 ? chord[0] * 2.0f : chord[tone];
        const float pluck = (std::sin(kTau * hz * local) + 0.25f * std::sin(kTau * 2.0f * hz * local)) * note(local, kEighth, 0.12f);
        // The bass holds each half bar.
        const int half = slot / 4;
        const float bassLocal = t - static_cast<float>(half * 4) * kEighth;
        const float bassHz = chord[0] * 0.5f;
        const float bass = 0.7f * std::sin(kTau * bassHz * bassLocal) * note(bassLocal, kEighth * 4.0f, 0.45f);
        return pluck + bass;
    });
}

}  // namespace pindrow
