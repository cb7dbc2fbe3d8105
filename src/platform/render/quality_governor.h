// QualityGovernor: picks the shadow quality to draw from the measured frame times. It starts with
// contact shadows only, so a slow machine never shows a run of slow first frames, and climbs to
// the shadow map as the frames prove quick; it never steps below contact shadows. Frames are judged in windows of 30: a window whose mean frame time is over the
// target steps the quality down one level; four quick windows in a row (mean under 75 % of the
// target) step it up one, no higher than the best allowed. A step up that the next window proves too slow is undone, and the
// wait before trying again doubles (up to 64 windows), so the level does not flip back and forth.
// A single long frame (a level loading) counts as at most three target frames. Pure logic; the
// renderer feeds it.
#pragma once

#include "platform/render/render_settings.h"

namespace pindrow {

class QualityGovernor {
public:
    static constexpr int kWindow = 30;
    // The lowest level it steps down to, unless `best` is lower still.
    static constexpr ShadowQuality kFloor = ShadowQuality::Contact;

    // Takes one frame's time in milliseconds; returns the level to draw next, at most `best`.
    ShadowQuality Update(float frameMs, ShadowQuality best, float targetMs);
    ShadowQuality Level() const { return level; }

private:
    ShadowQuality level = kFloor;
    int frames = 0;
    float sum = 0.0f;
    int quickWindows = 0;
    int wait = 4;             // quick windows needed before a step up
    bool justRaised = false;  // the last window stepped up
};

}  // namespace pindrow
