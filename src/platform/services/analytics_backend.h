// AnalyticsBackend: where reports go (a JSON-lines file, a recorder). Record must not block;
// Flush, called at the end of each frame and on suspend, may write.
#pragma once

#include "platform/services/analytics_event.h"

namespace pindrow {

class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;
    // Takes one report; cheap (buffers in memory).
    virtual void Record(const AnalyticsEvent& event) = 0;
    // Writes what Record buffered.
    virtual void Flush() {}
};

}  // namespace pindrow
