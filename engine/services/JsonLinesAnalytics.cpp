// Appending analytics lines; a file that cannot be written is reported once, and play goes on.
#include "engine/services/JsonLinesAnalytics.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/settings/UserDataWrites.h"

namespace engine {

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
    std::FILE* f = std::fopen(path_.c_str(), "a");
    bool ok = f && std::fwrite(line.data(), 1, line.size(), f) == line.size();
    if (f) ok = (std::fclose(f) == 0) && ok;
    if (ok) UserDataWrites::written();
    if (!ok && !reportedFailure_) {
        reportedFailure_ = true;
        Log::warning("analytics events cannot be written to " + path_);
    }
}

}  // namespace engine
