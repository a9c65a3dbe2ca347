// Log dispatch to the attached sinks, and the two sinks every build has.
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the three enumerators, which then reads as "info".
    return "info";
}

void ConsoleLogSink::write(LogLevel level, std::string_view message) {
    std::string line = "[";
    line += logLevelName(level);
    line += "] ";
    line += message;
    line += '\n';
    // Written by length, because a string_view need not end in a zero byte.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

bool MemoryLogSink::contains(std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const Line& l) { return l.message.find(text) != std::string::npos; });
}

// The list is built at the first call, so a sink can be attached even while other globals are
// still being constructed.
std::vector<LogSink*>& Log::sinks() {
    static std::vector<LogSink*> list;
    return list;
}

void Log::write(LogLevel level, std::string_view message) {
    // Sinks hear a line in the order they were added. A sink must not add or remove sinks from its
    // own write, since that would upset this loop.
    for (LogSink* s : sinks()) s->write(level, message);
}

void Log::addSink(LogSink* sink) { sinks().push_back(sink); }

void Log::removeSink(LogSink* sink) {
    auto& s = sinks();
    // Drops every entry equal to `sink`, so one added twice goes altogether; an absent one changes
    // nothing.
    s.erase(std::remove(s.begin(), s.end(), sink), s.end());
}

}  // namespace engine
