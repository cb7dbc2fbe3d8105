// RecordingAnalyticsBackend: keeps every report, in order, and counts flushes, for tests.
#pragma once

#include <vector>

#include "platform/services/analytics_backend.h"

namespace pindrow {

class RecordingAnalyticsBackend : public AnalyticsBackend {
public:
    void Record(const AnalyticsEvent& event) override { events.push_back(event); }
    void Flush() override { ++flushes; }

    std::vector<AnalyticsEvent> events;
    int flushes = 0;
};

}  // namespace pindrow
