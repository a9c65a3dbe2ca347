// JSON-lines trace writer: fields are written in the order given, after t, frame and event.
#include "engine/core/Trace.h"

#include <cerrno>
#include <cstring>

#include "engine/core/NumberText.h"
#include "engine/core/World.h"

namespace engine {

// Turns each event into one JSON line in a reused buffer and hands it to the attached writer. The
// writer pointer, the buffer and the first write error are static, so the whole program shares one
// trace, and emitting does nothing while no writer is attached. TraceCapture is a writer that
// attaches itself when constructed and detaches when destroyed.
TraceWriter* Trace::out_ = nullptr;
std::string Trace::line_;
std::string Trace::writeError_;

void Trace::attach(TraceWriter& out) {
    out_ = &out;
    // An error left by the previous writer must not be blamed on this one.
    writeError_.clear();
}
void Trace::detach() { out_ = nullptr; }

void Trace::appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u";
                    NumberText::appendHex(out, static_cast<unsigned char>(c), 4);
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

namespace {

void appendNumber(std::string& out, double d) { NumberText::appendGeneral(out, d, 6); }

void appendValue(std::string& out, const TraceValue& v) {
    std::visit(
        [&](auto&& x) {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::monostate>) out += "null";
            else if constexpr (std::is_same_v<X, bool>)
                out += x ? "true" : "false";
            else if constexpr (std::is_same_v<X, std::int64_t>)
                out += std::to_string(x);
            else if constexpr (std::is_same_v<X, double>)
                appendNumber(out, x);
            else
                Trace::appendQuoted(out, x);
        },
        v.value);
}

}  // namespace

void Trace::emit(std::string_view event, std::initializer_list<TraceField> fields) {
    if (!out_) return;
    line_.clear();
    World* w = World::currentOrNull();
    line_ += "{\"t\":";
    // Without a world, both the time and the frame are written as 0.
    appendNumber(line_, w ? w->time().time : 0.0);
    line_ += ",\"frame\":";
    line_ += std::to_string(w ? w->time().frameCount : 0);
    line_ += ",\"event\":";
    appendQuoted(line_, event);
    for (const TraceField& f : fields) {
        line_ += ',';
        appendQuoted(line_, f.name);
        line_ += ':';
        appendValue(line_, f.value);
    }
    line_ += "}\n";
    // Cleared first so that an older errno is not reported as the cause. Only the first failure is
    // kept, until the next attach.
    errno = 0;
    if (!out_->write(line_) && writeError_.empty())
        writeError_ = errno != 0 ? std::strerror(errno) : "the write failed";
}

TraceCapture::TraceCapture() { Trace::attach(*this); }

// The trace holds a plain pointer to this object, which must not outlive it.
TraceCapture::~TraceCapture() { Trace::detach(); }

bool TraceCapture::write(std::string_view line) {
    // Stored lines are bare JSON objects, without the newline that emit appends.
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    lines_.emplace_back(line);
    return true;
}

std::vector<std::string> TraceCapture::lines() const { return lines_; }

}  // namespace engine
