// SdlInputSource: the Input system's source in a window — each frame's events, the drawable
// size and the controller's stick, as SdlEvents gathered them. Leans on SdlEvents.
#pragma once

#include "platform/input/input_source.h"

namespace pindrow {

class SdlEvents;

class SdlInputSource : public InputSource {
public:
    // Reads from `events`, which must outlive this source.
    explicit SdlInputSource(SdlEvents& events) : events(&events) {}
    void Poll(RawInputFrame& frame) override;

private:
    SdlEvents* events;
};

}  // namespace pindrow
