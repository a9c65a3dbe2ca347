// Analytics backend that keeps every event in memory, for tests.
#pragma once

#include <vector>

#include "engine/services/Analytics.h"

namespace engine {

class RecordingAnalytics : public Analytics {
public:
    std::vector<AnalyticsEvent> events;
    AnalyticsOptions startedWith;
    bool startCalled = false;

protected:
    void deliver(const AnalyticsEvent& event) override { events.push_back(event); }
    void start(const AnalyticsOptions& options) override {
        startCalled = true;
        startedWith = options;
        finishInitialization();
    }
};

}  // namespace engine
