// AudioClip: a sound held as PCM in memory, mono or stereo, at any sample rate (the synthesized
// sounds use 44100 Hz; devices usually run at 48000). Shared, never changed once made.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace pindrow {

class AudioClip {
public:
    // A clip from interleaved float samples in [-1, 1]. `channels` is 1 or 2 and `frequency` is
    // positive; anything else is misuse.
    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);
    // A clip from interleaved signed 16-bit samples (converted to float once, here).
    static std::shared_ptr<const AudioClip> FromInt16(std::string name, int channels, int frequency, std::span<const int16_t> samples);

    const std::string& Name() const { return name; }
    int Channels() const { return channels; }
    int Frequency() const { return frequency; }
    // Sample frames (one sample per channel each).
    int64_t Frames() const { return static_cast<int64_t>(samples.size()) / channels; }
    float LengthSeconds() const { return static_cast<float>(Frames()) / static_cast<float>(frequency); }
    // Interleaved samples.
    std::span<const float> Samples() const { return samples; }
    // The sample of `channel` at `frame` (a mono clip answers for both channels); 0 outside.
    float At(int64_t frame, int channel) const {
        if (frame < 0 || frame >= Frames()) return 0.0f;
        return samples[static_cast<std::size_t>(frame * channels + (channels == 1 ? 0 : channel))];
    }

private:
    std::string name;
    int channels;
    int frequency;
    std::vector<float> samples;
};

}  // namespace pindrow
