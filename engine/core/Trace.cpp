// JSON-lines trace writer: fields are written in the order given, after t, frame and event.
#include "engine/core/Trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <sstream>

#include "engine/core/World.h"

namespace engine {

std::ostream* Trace::out_ = nullptr;
std::string Trace::line_;
std::string Trace::writeError_;

void Trace::attach(std::ostream& out) {
    out_ = &out;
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
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

namespace {

void appendNumber(std::string& out, double d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", d);
    out += buf;
}

void appendValue(std::string& out, const TraceValue& v) {
    std::visit(
        [&](auto&& x) {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::monostate>) out += "null";
            else if constexpr (std::is_same_v<X, bool>) out += x ? "true" : "false";
            else if constexpr (std::is_same_v<X, std::int64_t>) out += std::to_string(x);
            else if constexpr (std::is_same_v<X, double>) appendNumber(out, x);
            else Trace::appendQuoted(out, x);
        },
        v.value);
}

}  // namespace

void Trace::emit(std::string_view event, std::initializer_list<TraceField> fields) {
    if (!out_) return;
    line_.clear();
    World* w = World::currentOrNull();
    line_ += "{\"t\":";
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
    errno = 0;
    *out_ << line_;
    out_->flush();
    if (!*out_ && writeError_.empty()) writeError_ = errno != 0 ? std::strerror(errno) : "the write failed";
}

TraceCapture::TraceCapture() : buffer_(std::make_unique<std::ostringstream>()) { Trace::attach(*buffer_); }

TraceCapture::~TraceCapture() { Trace::detach(); }

std::vector<std::string> TraceCapture::lines() const {
    std::vector<std::string> out;
    std::istringstream in(buffer_->str());
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

}  // namespace engine
