// BrowserClock: the clock of the browser build. Time is the page's monotonic clock; a block
// (the frame-rate limit) never sleeps, since the page's only thread must keep returning to the
// browser: it marks the moment before which the frame loop runs no frame. Leans on Emscripten.
#pragma once

#ifdef __EMSCRIPTEN__

#include "platform/core/clock.h"

namespace pindrow {

class BrowserClock : public Clock {
public:
    BrowserClock();
    double Now() const override;
    void Block(int milliseconds) override;
    // True until the last block's wait has passed: the frame loop skips this animation frame.
    bool Waiting() const { return Now() < resumeAt; }

private:
    double startMs = 0.0;
    double resumeAt = 0.0;
};

}  // namespace pindrow

#endif
