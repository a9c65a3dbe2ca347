// Analytics backend that appends one JSON line per event to a file in the user data folder:
// {"kind":"level_completed","level":5,"score":120,"time":12.5}. The default on every platform.
// The file is bounded: past its cap it becomes the older file (analytics.1.jsonl) and a new one starts.
#pragma once

#include <cstddef>
#include <string>

#include "engine/services/Analytics.h"

namespace engine {

class JsonLinesAnalytics : public Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    // About two thousand events a file; with the older file kept, the newest 2-4 thousand.
    static constexpr std::size_t kMaxFileBytes = 128 * 1024;

    explicit JsonLinesAnalytics(std::string path, std::size_t maxFileBytes = kMaxFileBytes);
    const std::string& path() const { return path_; }
    const std::string& olderPath() const { return olderPath_; }
    // "dir/analytics.jsonl" -> "dir/analytics.1.jsonl": where the full file goes.
    static std::string olderPathOf(const std::string& path);

protected:
    void deliver(const AnalyticsEvent& event) override;

private:
    // Makes room for `lineBytes` more; false when the full file could not be moved aside.
    bool makeRoom(std::size_t lineBytes);
    void reportOnce(const std::string& problem);

    std::string path_;
    std::string olderPath_;
    std::size_t maxFileBytes_;
    bool reportedFailure_ = false;
};

}  // namespace engine
