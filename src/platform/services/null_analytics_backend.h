// NullAnalyticsBackend: where reports go when a run keeps none (no data folder, tests that do not
// look). Reports are dropped, so the analytics service always has a backend.
#pragma once

#include "platform/services/analytics_backend.h"

namespace pindrow {

class NullAnalyticsBackend : public AnalyticsBackend {
public:
    void Record(const AnalyticsEvent& event) override { (void)event; }
};

}  // namespace pindrow
