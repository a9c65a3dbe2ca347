// The trace: one JSON object per line for each thing worth checking from outside, stamped with
// game time and frame ({"t":1.5,"frame":90,"event":"panel","name":"success"}). It is the QA
// interface of headless runs; with no writer attached, emitting costs a branch.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

struct TraceValue {
    std::variant<std::monostate, bool, std::int64_t, double, std::string_view> value;
    TraceValue() = default;  // null
    TraceValue(std::nullptr_t) {}
    TraceValue(bool b) : value(b) {}
    TraceValue(int i) : value(static_cast<std::int64_t>(i)) {}
    TraceValue(std::int64_t i) : value(i) {}
    TraceValue(float d) : value(static_cast<double>(d)) {}
    TraceValue(double d) : value(d) {}
    TraceValue(std::string_view s) : value(s) {}
    TraceValue(const char* s) : value(std::string_view(s)) {}
    TraceValue(const std::string& s) : value(std::string_view(s)) {}
};

struct TraceField {
    std::string_view name;
    TraceValue value;
};

// Where trace lines go: a file or standard output (FileTraceWriter), or memory (TraceCapture).
class TraceWriter {
public:
    virtual ~TraceWriter() = default;
    // Writes one whole line, its newline included, and flushes it; false when it did not get
    // through (with errno saying why, where the system says).
    virtual bool write(std::string_view line) = 0;
};

class Trace {
public:
    // Lines go to `out` (not owned) until detach(); one writer at a time.
    static void attach(TraceWriter& out);
    static void detach();
    static bool active() { return out_ != nullptr; }
    // Why a line could not be written to the writer attached ("No space left on device"), or
    // empty while every line got through. Emitting goes on; the program decides what to do.
    static const std::string& writeError() { return writeError_; }
    // Writes {"t":…,"frame":…,"event":event, fields…} and flushes the line.
    static void emit(std::string_view event, std::initializer_list<TraceField> fields = {});
    // JSON string escaping, shared with anything else that writes JSON by hand.
    static void appendQuoted(std::string& out, std::string_view text);

private:
    static TraceWriter* out_;
    static std::string line_;
    static std::string writeError_;
};

// Keeps every line in memory, for tests.
class TraceCapture : public TraceWriter {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;
    // The lines written so far.
    std::vector<std::string> lines() const;
    bool write(std::string_view line) override;

private:
    std::vector<std::string> lines_;
};

}  // namespace engine
