// Appending analytics lines and moving a full file aside. Analytics always give way: a link or
// something else than a file in the file's place, a failed write or a disk nearly full stops
// them for the run, said once, and play goes on. A last line torn by a full disk or a power cut
// is closed before the next event is appended.
#include "engine/services/JsonLinesAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Trace.h"
#include "engine/settings/UserDataWrites.h"

namespace engine {

namespace {

std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// True when the file has a last line without its end.
bool endsMidLine(int fd, const struct stat& info) {
    char last = '\n';
    return info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n';
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::string path, std::size_t maxFileBytes, std::uintmax_t reserveBytes)
    : path_(std::move(path)),
      olderPath_(olderPathOf(path_)),
      folder_(folderOf(path_)),
      maxFileBytes_(maxFileBytes),
      reserveBytes_(reserveBytes) {}

std::string JsonLinesAnalytics::olderPathOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".1";
    return path.substr(0, dot) + ".1" + path.substr(dot);
}

void JsonLinesAnalytics::reportOnce(const std::string& problem) {
    if (reportedFailure_) return;
    reportedFailure_ = true;
    Log::warning(problem);
}

void JsonLinesAnalytics::stop(const std::string& why) {
    stopped_ = true;
    Log::warning("analytics: " + why + "; analytics go on without a file for the rest of this run");
}

// A disk whose free space is unknown (a file system that cannot say) is taken to have room.
bool JsonLinesAnalytics::roomLeftOnDisk(std::size_t lineBytes) const {
    struct statvfs disk {};
    if (::statvfs(folder_.c_str(), &disk) != 0) return true;
    std::uintmax_t freeBytes = static_cast<std::uintmax_t>(disk.f_bavail) * disk.f_frsize;
    return freeBytes >= reserveBytes_ && freeBytes - reserveBytes_ >= lineBytes;
}

bool JsonLinesAnalytics::makeRoom(std::size_t lineBytes) {
    struct stat st {};
    if (::lstat(path_.c_str(), &st) != 0) return true;  // no file yet
    auto size = static_cast<std::size_t>(st.st_size);
    if (size == 0 || size + lineBytes <= maxFileBytes_) return true;
    if (std::rename(path_.c_str(), olderPath_.c_str()) != 0) {
        reportOnce("analytics: " + path_ + " is full and cannot be moved to " + olderPath_);
        return false;
    }
    UserDataWrites::written(olderPath_);
    return true;
}

void JsonLinesAnalytics::deliver(const AnalyticsEvent& event) {
    if (stopped_) return;
    std::string line = "{\"kind\":";
    Trace::appendQuoted(line, event.kind);
    line += ",\"level\":" + std::to_string(event.level);
    for (auto& [name, value] : event.parameters.values()) {
        line += ',';
        Trace::appendQuoted(line, name);
        line += ':' + std::to_string(value);
    }
    line += ",\"time\":";
    NumberText::appendFixed(line, event.time, 3);
    line += "}\n";
    if (!roomLeftOnDisk(line.size()))
        return stop("less than " + std::to_string(reserveBytes_ / 1024) + " KiB is free on the disk of " + path_ +
                    ", kept for the player's progress");
    // A full file that cannot be moved aside starts over, so the folder never grows past the cap.
    bool append = makeRoom(line.size());
    // Never through a link, never waiting on a FIFO: the file is the game's own or nothing.
    int fd = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0 && errno == ELOOP) return stop(path_ + " is a link, left alone");
    if (fd < 0) return stop("events cannot be written to " + path_ + " (" + std::strerror(errno) + ")");
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return stop(path_ + " is not a regular file, left alone");
    }
    if (!append && ::ftruncate(fd, 0) == 0) info.st_size = 0;
    if (append && endsMidLine(fd, info)) line.insert(line.begin(), '\n');
    // A line is written whole or not at all: a short write is a full disk's.
    ssize_t n = ::write(fd, line.data(), line.size());
    bool written = n == static_cast<ssize_t>(line.size());
    std::string failure = n < 0 ? std::strerror(errno) : written ? "" : "only part of the line was written";
    if (::close(fd) != 0 && written) {
        written = false;
        failure = std::strerror(errno);
    }
    if (!written) return stop("events cannot be written to " + path_ + " (" + failure + ")");
    UserDataWrites::written(path_);
}

}  // namespace engine
