// SDL_mixer opens and drives the device; its music hook is the one place that writes samples,
// and it writes the software mix. SDL converts to the hardware format when the device differs.
#include "platform/audio/sdl_audio_device.h"

#include <atomic>
#include <span>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/audio_mixer.h"

namespace pindrow {

namespace {
// SDL_mixer keeps one device per process.
std::atomic<bool> deviceTaken{false};
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(AudioMixer& mixer, const std::string& driver, int bufferFrames, std::string& error) {
    if (deviceTaken.exchange(true)) {
        error = "another audio device is already open in this process";
        return nullptr;
    }
    // An asked-for driver overrides SDL_AUDIODRIVER for this open only; the hint is reset after.
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initialised != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        deviceTaken = false;
        return nullptr;
    }
    if (Mix_OpenAudioDevice(mixer.Frequency(), AUDIO_F32SYS, 2, bufferFrames, nullptr, 0) != 0) {
        error = std::string("SDL_mixer: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        deviceTaken = false;
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(mixer));
    const char* name = SDL_GetCurrentAudioDriver();
    device->driverName = name ? name : "";
    Mix_HookMusic(&SdlAudioDevice::Pull, device.get());
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HookMusic(nullptr, nullptr);  // takes the device lock: no callback runs after this
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceTaken = false;
}

void SdlAudioDevice::Pull(void* self, unsigned char* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    device->mixer->Mix(std::span<float>(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float)));
}

}  // namespace pindrow
