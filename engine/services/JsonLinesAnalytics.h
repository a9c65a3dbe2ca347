// Analytics backend that appends one JSON line per event to a file in the user data folder:
// {"kind":"level_completed","level":5,"score":120,"time":12.5}. The default on every platform.
#pragma once

#include <string>

#include "engine/services/Analytics.h"

namespace engine {

class JsonLinesAnalytics : public Analytics {
public:
    explicit JsonLinesAnalytics(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }

protected:
    void deliver(const AnalyticsEvent& event) override;

private:
    std::string path_;
    bool reportedFailure_ = false;
};

}  // namespace engine
