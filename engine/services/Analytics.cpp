// The analytics front: trace line, timestamp, dispatch to the backend; the installed service.
#include "engine/services/Analytics.h"

#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace engine {

namespace {

class SilentAnalytics : public Analytics {
protected:
    void deliver(const AnalyticsEvent&) override {}
};

// Held inside a function so that the pointer is ready even for a caller running during static
// initialisation; null means that current() falls back to the silent service.
Analytics*& installed() {
    static Analytics* service = nullptr;
    return service;
}

}  // namespace

void AnalyticsParameters::setInt(std::string name, int value) {
    // An existing name is overwritten, so each name occurs once: setting "score" to 5 and then 9
    // leaves the single pair ("score", 9).
    for (auto& [n, v] : values_)
        if (n == name) {
            v = value;
            return;
        }
    values_.emplace_back(std::move(name), value);
}

std::optional<int> AnalyticsParameters::getInt(std::string_view name) const {
    for (auto& [n, v] : values_)
        if (n == name) return v;
    return std::nullopt;
}

void Analytics::addInitializedListener(Callback<void()> listener) {
    initializedListeners_.push_back(std::move(listener));
}

void Analytics::initialize(const AnalyticsOptions& options) { start(options); }

void Analytics::finishInitialization() {
    if (initialized_) return;
    // Set before the listeners run, so a listener that leads back here returns at once.
    initialized_ = true;
    // Moved into a local first, so that a listener registering another cannot grow the vector
    // being walked.
    auto listeners = std::move(initializedListeners_);
    for (auto& l : listeners) l();
}

void Analytics::send(const char* kind, int level, const AnalyticsParameters* parameters) {
    AnalyticsEvent e;
    e.kind = kind;
    e.level = level;
    if (parameters) e.parameters = *parameters;
    World* w = World::currentOrNull();
    // Without a world there is no game clock, and the event is stamped 0.
    e.time = w ? w->time().time : 0.0;
    // The trace shows the score alone; other parameters reach only the backend, through deliver().
    std::optional<int> score = e.parameters.getInt("score");
    if (score) Trace::emit("analytics", {{"kind", e.kind}, {"level", level}, {"score", *score}});
    else
        Trace::emit("analytics", {{"kind", e.kind}, {"level", level}});
    deliver(e);
}

Analytics& Analytics::current() {
    static SilentAnalytics silent;
    return installed() ? *installed() : silent;
}

void Analytics::install(Analytics* service) { installed() = service; }

}  // namespace engine
