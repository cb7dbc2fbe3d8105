// IdleInputSource: a player who starts the level and then does nothing. The finger goes down on
// the open screen once (the tap that starts the level) and stays where it is, never moving and
// never lifting: no steering, no aim, no volley. Every level must be lost by this player.
#pragma once

#include <glm/glm.hpp>

#include "platform/input/input_source.h"

namespace pindrow {

class IdleInputSource : public InputSource {
public:
    // Frames before the finger goes down (the menu takes a moment to come up).
    static constexpr int kSettleFrames = 20;

    explicit IdleInputSource(glm::vec2 screen = {540.0f, 960.0f}) : screen(screen) {}

    void Poll(RawInputFrame& frame) override;

private:
    glm::vec2 screen;
    int frames = 0;
    bool down = false;
};

}  // namespace pindrow
