// AudioSystem: the scene's sound service. Owns the software mixer, the listener volume (one
// volume 0–1 over everything the scene plays) and, for the real game, the sound device a backend
// opens. With no device it runs silent and sounds still take their time. Audio sources reach it
// with AudioSystem::Of(GetScene()): every scene has one.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/scene_system.h"

namespace pindrow {

class Log;
class Scene;

enum class AudioOutput {
    Device,  // the sound device pulls the mix (falls back to Silent when none can be opened)
    Silent,  // no device; voices advance with the frame's real time and make no sound
    Manual,  // no device; voices advance only when Mix is called (tests, tools)
};

struct AudioSettings {
    AudioOutput output = AudioOutput::Device;
    int frequency = 48000;
    int bufferFrames = 512;
    int maxVoices = 32;
    // Audio driver to use ("dummy" for machines without sound); empty: the device backend's choice.
    std::string driver;
};

class AudioSystem : public SceneSystem {
public:
    // With Device output, opens the device through `open`; no opener, or a failure, logs one
    // warning line to `log` and runs silent.
    explicit AudioSystem(Log& log, AudioSettings settings = {}, const AudioDeviceOpener& open = {});
    // The scene's audio, added with Silent output on first use when the scene has none.
    static AudioSystem& Of(Scene& scene);

    // Opens the sound device through `open` when none is open (the settings' driver and buffer
    // size): the output becomes Device. A failure logs one warning line to `log` and leaves the
    // output as it was (Silent for a system that asked for a device). For a game that makes its
    // device once it knows it can show a window.
    bool OpenDevice(Log& log, const AudioDeviceOpener& open);
    // Closes the device (its callback has stopped when this returns).
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The listener volume, clamped to [0, 1]; 0 silences everything, 1 is full volume.
    void SetListenerVolume(float volume) { mixer.SetMasterVolume(volume); }
    float ListenerVolume() const { return mixer.MasterVolume(); }
    // Pauses all sound (focus lost, minimised): silence, and no sound advances, until unpaused.
    void SetPaused(bool paused) { mixer.SetPaused(paused); }
    bool Paused() const { return mixer.Paused(); }

    // Hands the open device (or nullptr) to the caller, having it begin to close, and runs
    // silent from then on: a quitting game lets the device drain while it tears down the rest.
    std::unique_ptr<AudioDevice> DetachDevice();

    // The output in use: Silent after a device failed to open.
    AudioOutput Output() const { return output; }
    bool DeviceOpen() const { return device != nullptr; }
    int Frequency() const { return mixer.Frequency(); }

    // Manual output: mixes the next out.size() / 2 stereo frames into `out`. With a device the
    // device pulls the mix itself, and calling this would steal frames from it.
    void Mix(std::span<float> out) { mixer.Mix(out); }
    AudioMixer& Mixer() { return mixer; }

    // Releases finished sounds; with Silent output, advances them by the frame's unscaled time.
    void OnFrameEnd(Scene& scene) override;

private:
    AudioMixer mixer;
    std::unique_ptr<AudioDevice> device;
    AudioOutput output;
    std::string driver;
    int bufferFrames;
    double silentCarry = 0.0;
};

}  // namespace pindrow
