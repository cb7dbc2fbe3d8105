// Audio settings for tests: no device, sounds advance only when mixed by hand.
#pragma once

#include "platform/audio/audio_system.h"

namespace pindrow::testing {

inline AudioSettings ManualAudio() {
    AudioSettings settings;
    settings.output = AudioOutput::Manual;
    return settings;
}

}  // namespace pindrow::testing
