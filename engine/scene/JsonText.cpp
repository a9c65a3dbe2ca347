// JSON parsing that never throws: the document parse runs without exceptions, and only a failed
// one is parsed a second time by a handler that captures the parser's located message. Nesting
// is checked before parsing, so no reader ever walks a value deeper than kMaxNesting.
#include "engine/scene/JsonText.h"

#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"

namespace engine {

namespace {

// Accepts every token and keeps the first parse error's text.
class ErrorCatcher : public nlohmann::json_sax<nlohmann::json> {
public:
    std::string message;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        message = e.what();
        return false;
    }
};

// "[json.exception.parse_error.101] parse error at line 2, column 3: syntax error ..." reads
// better to a designer as "line 2, column 3: syntax error ...".
std::string plainMessage(std::string message) {
    if (auto bracket = message.find("] "); message.rfind("[json.", 0) == 0 && bracket != std::string::npos)
        message.erase(0, bracket + 2);
    const std::string lead = "parse error at ";
    if (message.rfind(lead, 0) == 0) message.erase(0, lead.size());
    return message;
}

// "line 3, column 5: ..." for the first bracket that opens a level deeper than kMaxNesting;
// empty when the text stays within it. Brackets inside strings do not count.
std::string nestingProblem(std::string_view text) {
    int depth = 0, line = 1, column = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        ++column;
        if (c == '\n') {
            ++line;
            column = 0;
        }
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > JsonText::kMaxNesting)
                return "line " + std::to_string(line) + ", column " + std::to_string(column) +
                       ": lists and objects nest deeper than " + std::to_string(JsonText::kMaxNesting) + " levels";
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

// A text in quotes, only as much of it as can still show.
void writeTextCut(const std::string& text, std::string& out, std::size_t budget) {
    nlohmann::json start = text.substr(0, budget - out.size() + 1);
    out += start.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Writes `value` into `out` until `out` holds more than `budget` characters. Each level it
// enters adds a character first, so the recursion ends within `budget` levels.
void writeCut(const nlohmann::json& value, std::string& out, std::size_t budget) {
    if (out.size() > budget) return;
    if (value.is_string()) {
        writeTextCut(value.get_ref<const std::string&>(), out, budget);
        return;
    }
    if (!value.is_structured()) {
        out += value.dump();
        return;
    }
    const bool isObject = value.is_object();
    out += isObject ? '{' : '[';
    bool first = true;
    for (auto it = value.begin(); it != value.end() && out.size() <= budget; ++it) {
        if (!first) out += ", ";
        first = false;
        if (isObject) {
            writeTextCut(it.key(), out, budget);
            out += ": ";
        }
        writeCut(*it, out, budget);
    }
    out += isObject ? '}' : ']';
}

}  // namespace

bool JsonText::parse(std::string_view text, nlohmann::json& out, std::string& error) {
    if (error = nestingProblem(text); !error.empty()) {
        out = nullptr;
        return false;
    }
    out = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (!out.is_discarded()) return true;
    ErrorCatcher catcher;
    nlohmann::json::sax_parse(text.begin(), text.end(), &catcher);
    error = catcher.message.empty() ? "not valid JSON" : plainMessage(catcher.message);
    return false;
}

bool JsonText::readAsset(std::string_view relativePath, nlohmann::json& out, std::string& error) {
    std::string file(relativePath);
    if (!Assets::resolve(relativePath)) {
        error = file + ": the path leaves the asset folder";
        return false;
    }
    auto text = Assets::read(relativePath);
    if (!text) {
        error = file + ": cannot be read (looked in " + *Assets::resolve(relativePath) + ")";
        return false;
    }
    if (parse(*text, out, error)) return true;
    error = file + ": " + error;
    return false;
}

bool JsonText::wholeNumber(const nlohmann::json& value, int& out) {
    if (!value.is_number_integer()) return false;
    // Unsigned values are read as unsigned: a huge one would wrap to a small signed one.
    bool fits = value.is_number_unsigned()
                    ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                    : value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX;
    if (fits) out = static_cast<int>(value.get<std::int64_t>());
    return fits;
}

std::string JsonText::brief(const nlohmann::json& value) {
    constexpr std::size_t kShown = 40;
    std::string text;
    writeCut(value, text, kShown);
    if (text.size() > kShown) text = text.substr(0, kShown - 3) + "...";
    return text;
}

}  // namespace engine
