// Appending analytics lines; a file that cannot be written is reported once, and play goes on.
// A last line torn by a full disk or a power cut is closed before the next event is appended.
#include "engine/services/JsonLinesAnalytics.h"

#include <cstdio>

#include "engine/core/Log.h"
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

void JsonLinesAnalytics::deliver(const AnalyticsEvent& event) {
    std::string line = "{\"kind\":";
    Trace::appendQuoted(line, event.kind);
    line += ",\"level\":" + std::to_string(event.level);
    for (auto& [name, value] : event.parameters.values()) {
        line += ',';
        Trace::appendQuoted(line, name);
        line += ':' + std::to_string(value);
    }
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", event.time);
    line += ",\"time\":";
    line += time;
    line += "}\n";
    std::FILE* f = std::fopen(path_.c_str(), "a+");
    if (f && endsMidLine(f)) line.insert(line.begin(), '\n');
    bool ok = f && std::fwrite(line.data(), 1, line.size(), f) == line.size();
    if (f) ok = (std::fclose(f) == 0) && ok;
    if (ok) UserDataWrites::written();
    if (!ok && !reportedFailure_) {
        reportedFailure_ = true;
        Log::warning("analytics events cannot be written to " + path_);
    }
}

}  // namespace engine
