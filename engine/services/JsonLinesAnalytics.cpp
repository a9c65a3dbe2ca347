// Appending analytics lines and moving a full file aside; a file that cannot be written is
// reported once, and play goes on. A last line torn by a full disk or a power cut is closed
// before the next event is appended.
#include "engine/services/JsonLinesAnalytics.h"

#include <sys/stat.h>

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Trace.h"
#include "engine/settings/UserDataWrites.h"

namespace engine {

namespace {

// True when the file (opened for reading and appending) has a last line without its end. It is
// left positioned at its end, as a stream must be between a read and a write.
bool endsMidLine(std::FILE* f) {
    bool torn = std::fseek(f, -1, SEEK_END) == 0 && std::fgetc(f) != '\n';
    std::fseek(f, 0, SEEK_END);
    return torn;
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::string path, std::size_t maxFileBytes)
    : path_(std::move(path)), olderPath_(olderPathOf(path_)), maxFileBytes_(maxFileBytes) {}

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

bool JsonLinesAnalytics::makeRoom(std::size_t lineBytes) {
    struct stat st {};
    if (stat(path_.c_str(), &st) != 0) return true;  // no file yet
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
    // A full file that cannot be moved aside starts over, so the folder never grows past the cap.
    bool append = makeRoom(line.size());
    std::FILE* f = std::fopen(path_.c_str(), append ? "a+" : "w");
    if (f && append && endsMidLine(f)) line.insert(line.begin(), '\n');
    bool ok = f && std::fwrite(line.data(), 1, line.size(), f) == line.size();
    if (f) ok = (std::fclose(f) == 0) && ok;
    if (ok) UserDataWrites::written(path_);
    else reportOnce("analytics events cannot be written to " + path_);
}

}  // namespace engine
