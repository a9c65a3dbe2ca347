// Analytics backend that appends one JSON line per event to a file in the user data folder:
// {"kind":"level_completed","level":5,"score":120,"time":12.5}. The default on every platform.
// The file is bounded: past its cap it becomes the older file (analytics.1.jsonl) and a new one
// starts. Analytics never take the disk's last room from the player's progress: below a reserve
// of free space they stop for the run, as they do when the file is a link or cannot be written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/services/Analytics.h"

namespace engine {

class JsonLinesAnalytics : public Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    // About two thousand events a file; with the older file kept, the newest 2-4 thousand.
    static constexpr std::size_t kMaxFileBytes = std::size_t{128} * 1024;

    // Free space on the file's disk that analytics leave alone: room for the settings' saves
    // many times over.
    static constexpr std::uintmax_t kReserveBytes = std::uintmax_t{1024} * 1024;

    explicit JsonLinesAnalytics(std::string path, std::size_t maxFileBytes = kMaxFileBytes,
                                std::uintmax_t reserveBytes = kReserveBytes);
    const std::string& path() const { return path_; }
    const std::string& olderPath() const { return olderPath_; }
    // "dir/analytics.jsonl" -> "dir/analytics.1.jsonl": where the full file goes.
    static std::string olderPathOf(const std::string& path);

protected:
    void deliver(const AnalyticsEvent& event) override;

private:
    // Makes room for `lineBytes` more; false when the full file could not be moved aside.
    bool makeRoom(std::size_t lineBytes);
    // True while the disk has `lineBytes` more to give beyond the reserve.
    bool roomLeftOnDisk(std::size_t lineBytes) const;
    void reportOnce(const std::string& problem);
    // Says why, once, and writes nothing more this run.
    void stop(const std::string& why);

    std::string path_;
    std::string olderPath_;
    std::string folder_;
    std::size_t maxFileBytes_;
    std::uintmax_t reserveBytes_;
    bool reportedFailure_ = false;
    bool stopped_ = false;
};

}  // namespace engine
