// Sends every log line to the trace as {"event":"log","level":…,"message":…}.
#pragma once

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace engine {

class TraceLogSink : public LogSink {
public:
    void write(LogLevel level, std::string_view message) override {
        Trace::emit("log", {{"level", logLevelName(level)}, {"message", message}});
    }
};

}  // namespace engine
