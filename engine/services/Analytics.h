// The analytics service the game reports level progress to. The front (this class) stamps each
// event, writes it to the trace and hands it to a backend; backends decide where it goes.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "engine/core/Callback.h"

namespace engine {

struct AnalyticsOptions {
    bool returningUser = false;
    bool consentFlowSupported = true;
};

// Named integer values that travel with an event ("score" is the only one the game sends).
class AnalyticsParameters {
public:
    void setInt(std::string name, int value);
    std::optional<int> getInt(std::string_view name) const;
    const std::vector<std::pair<std::string, int>>& values() const { return values_; }

private:
    std::vector<std::pair<std::string, int>> values_;
};

struct AnalyticsEvent {
    std::string kind;  // "level_started", "level_completed", "level_failed"
    int level = 0;
    AnalyticsParameters parameters;
    double time = 0;  // game seconds since launch
};

class Analytics {
public:
    virtual ~Analytics() = default;

    // Listeners hear once that initialisation finished (now or later).
    void addInitializedListener(Callback<void()> listener);
    void initialize(const AnalyticsOptions& options);
    bool initialized() const { return initialized_; }

    void levelStarted(int level) { send("level_started", level, nullptr); }
    void levelCompleted(int level, const AnalyticsParameters* parameters) {
        send("level_completed", level, parameters);
    }
    void levelFailed(int level, const AnalyticsParameters* parameters) { send("level_failed", level, parameters); }

    // The installed service; a do-nothing one until something is installed.
    static Analytics& current();
    static void install(Analytics* service);  // not owned; nullptr restores the do-nothing one

protected:
    virtual void deliver(const AnalyticsEvent& event) = 0;
    // Backends with an asynchronous start call finishInitialization() themselves later.
    virtual void start(const AnalyticsOptions&) { finishInitialization(); }
    void finishInitialization();

private:
    void send(const char* kind, int level, const AnalyticsParameters* parameters);
    std::vector<Callback<void()>> initializedListeners_;
    bool initialized_ = false;
};

}  // namespace engine
