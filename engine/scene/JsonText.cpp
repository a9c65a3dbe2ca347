// JSON parsing that never throws: the document parse runs without exceptions, and only a failed
// one is parsed a second time by a handler that captures the parser's located message.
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

}  // namespace

bool JsonText::parse(std::string_view text, nlohmann::json& out, std::string& error) {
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
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

}  // namespace engine
