// The log: lines with a level, sent to every attached sink (console, memory for tests, the
// trace). Messages are the game's own words; the log adds no formatting of its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* logLevelName(LogLevel level);  // "info", "warning", "error"

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view message) = 0;
};

// Prints to standard error: "[warning] message".
class ConsoleLogSink : public LogSink {
public:
    void write(LogLevel level, std::string_view message) override;
};

// Keeps every line, for tests that check what was said.
class MemoryLogSink : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string message;
    };
    void write(LogLevel level, std::string_view message) override { lines.push_back({level, std::string(message)}); }
    bool contains(std::string_view text) const;
    std::vector<Line> lines;
};

class Log {
public:
    static void info(std::string_view message) { write(LogLevel::Info, message); }
    static void warning(std::string_view message) { write(LogLevel::Warning, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }
    static void write(LogLevel level, std::string_view message);

    // Sinks are not owned; remove one before it dies.
    static void addSink(LogSink* sink);
    static void removeSink(LogSink* sink);

private:
    static std::vector<LogSink*>& sinks();
};

// Attaches a sink for the lifetime of a scope.
class ScopedLogSink {
public:
    explicit ScopedLogSink(LogSink& sink) : sink_(sink) { Log::addSink(&sink_); }
    ~ScopedLogSink() { Log::removeSink(&sink_); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    LogSink& sink_;
};

}  // namespace engine
