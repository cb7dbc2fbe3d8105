// SDL's own audio device: its callback is the one place that writes samples, and it writes the
// software mix. SDL converts to the hardware format when the device differs. (The game mixes its
// clips itself, so no mixing library is loaded: the process starts with fewer libraries to map.)
#include "platform/backend/sdl_audio_device.h"

#include <algorithm>
#include <atomic>
#include <span>

#include <dlfcn.h>

#include <SDL.h>

#include "platform/audio/audio_mixer.h"

namespace pindrow {

namespace {
// The game keeps one device per process.
std::atomic<bool> deviceTaken{false};

// ALSA prints every failed probe of a machine without a sound card straight to stderr (a line
// per card, plugin and PCM it tries) before SDL gives up on it. SDL loads libasound itself at
// run time, so the library's error hook is set the same way: on the copy SDL will use, with a
// handler that drops the lines. No libasound on the machine: nothing to silence.
void DropAlsaLine(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
    static const bool done = [] {
        void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa) return true;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler"))) set(&DropAlsaLine);
        // Kept loaded for the process: the hook lives in the library's own state.
        return true;
    }();
    (void)done;
}

}  // namespace

std::unique_ptr<AudioDevice> SdlAudioDevice::Open(AudioMixer& mixer, const std::string& driver, int bufferFrames, std::string& error) {
    if (deviceTaken.exchange(true)) {
        error = "another audio device is already open in this process";
        return nullptr;
    }
    SilenceAlsa();
    // An asked-for driver overrides SDL_AUDIODRIVER for this open only; the hint is reset after.
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initialised != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        deviceTaken = false;
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(mixer));
    SDL_AudioSpec wanted{};
    wanted.freq = mixer.Frequency();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = static_cast<Uint16>(std::clamp(bufferFrames, 64, 32768));
    wanted.callback = &SdlAudioDevice::Pull;
    wanted.userdata = device.get();
    // No changes allowed: SDL converts from this format to the hardware's.
    device->id = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device->id == 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        device->closing = true;  // nothing to close: going, it only shuts SDL's audio down again
        return nullptr;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    device->driverName = name ? name : "";
    SDL_PauseAudioDevice(device->id, 0);
    return std::unique_ptr<AudioDevice>(std::move(device));
}

void SdlAudioDevice::BeginClose() {
    if (closing) return;
    closing = true;
    SDL_PauseAudioDevice(id, 1);  // takes the device lock: no callback runs after this
    // Closing waits for the driver to drain its buffers (SDL sleeps for two of them); only the
    // audio device is touched on this thread, and the destructor joins it before SDL's audio
    // system is shut down.
#ifdef __EMSCRIPTEN__
    SDL_CloseAudioDevice(id);  // the browser build has no threads; its device does not drain
#else
    closer = std::thread([device = id] { SDL_CloseAudioDevice(device); });
#endif
}

SdlAudioDevice::~SdlAudioDevice() {
    BeginClose();
    if (closer.joinable()) closer.join();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceTaken = false;
}

void SdlAudioDevice::Pull(void* self, unsigned char* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    device->mixer->Mix(std::span<float>(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float)));
}

}  // namespace pindrow
