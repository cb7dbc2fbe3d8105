// Clip construction and the 16-bit conversion.
#include "platform/audio/audio_clip.h"

#include "platform/core/check.h"

namespace pindrow {

// Checks a clip's format before its samples are used, with FromInt16 scaling to float first and
// then going through the same constructor.
AudioClip::AudioClip(std::string name_, int channels_, int frequency_, std::vector<float> samples_)
    : name(std::move(name_)), channels(channels_), frequency(frequency_), samples(std::move(samples_)) {
    if (channels != 1 && channels != 2) MisuseFatal("AudioClip \"" + name + "\": channels must be 1 or 2");
    if (frequency <= 0) MisuseFatal("AudioClip \"" + name + "\": frequency must be positive");
    // Drops a trailing partial frame so that each frame has a sample for every channel: 7 stereo
    // samples become 6, or three frames.
    if (samples.size() % static_cast<std::size_t>(channels) != 0) samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, int channels, int frequency, std::span<const int16_t> samples) {
    std::vector<float> f(samples.size());
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
    for (std::size_t i = 0; i < samples.size(); ++i) f[i] = static_cast<float>(samples[i]) / 32768.0f;
    return std::make_shared<const AudioClip>(std::move(name), channels, frequency, std::move(f));
}

}  // namespace pindrow
