// Parse errors come from a second, event-only pass over the text, so the engine never needs
// exceptions (the web build may have them switched off) yet still says where the file broke.
#include "engine/anim/AnimJson.h"

namespace engine {

namespace {

// Listens to a parse only to keep the parser's own description of the first syntax error.
class SyntaxErrorProbe : public nlohmann::json_sax<nlohmann::json> {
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
        // Drop the library's "[json.exception.parse_error.101] " tag; the rest reads well.
        if (auto tag = message.find("] "); tag != std::string::npos) message.erase(0, tag + 2);
        return false;
    }
};

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

bool AnimJson::fail(const std::string& message) {
    if (error_.empty()) error_ = message;
    return false;
}

bool AnimJson::parse(std::string_view text, Json& out) {
    out = Json::parse(text, nullptr, false);
    if (!out.is_discarded()) return true;
    SyntaxErrorProbe probe;
    Json::sax_parse(text, &probe);
    return fail(probe.message.empty() ? "not valid JSON" : probe.message);
}

bool AnimJson::object(const Json& value, const std::string& where, std::initializer_list<std::string_view> allowed) {
    if (!value.is_object()) return fail(where + " must be an object");
    for (auto it = value.begin(); it != value.end(); ++it) {
        bool known = false;
        for (std::string_view a : allowed) known = known || it.key() == a;
        if (!known) return fail(where + ": unknown field " + inQuotes(it.key()));
    }
    return true;
}

bool AnimJson::list(const Json& value, const std::string& where) {
    return value.is_array() || fail(where + " must be a list");
}

const AnimJson::Json* AnimJson::field(const Json& object, const char* name, const std::string& where, Need need) {
    auto it = object.find(name);
    if (it != object.end()) return &*it;
    if (need == Need::Required) fail(where + ": missing field " + inQuotes(name));
    return nullptr;
}

bool AnimJson::number(const Json& object, const char* name, const std::string& where, Need need, float& out) {
    const Json* v = field(object, name, where, need);
    if (!v) return need == Need::Optional;
    if (!v->is_number()) return fail(where + ": " + name + " must be a number");
    out = v->get<float>();
    return true;
}

bool AnimJson::boolean(const Json& object, const char* name, const std::string& where, Need need, bool& out) {
    const Json* v = field(object, name, where, need);
    if (!v) return need == Need::Optional;
    if (!v->is_boolean()) return fail(where + ": " + name + " must be true or false");
    out = v->get<bool>();
    return true;
}

bool AnimJson::text(const Json& object, const char* name, const std::string& where, Need need, std::string& out) {
    const Json* v = field(object, name, where, need);
    if (!v) return need == Need::Optional;
    if (!v->is_string()) return fail(where + ": " + name + " must be a text");
    out = v->get<std::string>();
    return true;
}

bool AnimJson::vec3(const Json& value, const std::string& where, Vec3& out) {
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number())
        return fail(where + " must be a list of three numbers");
    out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    return true;
}

}  // namespace engine
