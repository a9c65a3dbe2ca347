// Checks of animation files' shapes and values, each failure a message naming its place; the
// parse itself is the shared exception-free one (JsonText).
#include "engine/anim/AnimJson.h"

#include "engine/core/NumberText.h"
#include "engine/scene/JsonText.h"

namespace engine {

namespace {

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A number as a float, whole ones converted straight from their integer (through a double they
// could round twice).
float asFloat(const JsonValue& number) {
    if (number.isUnsigned()) return static_cast<float>(number.unsignedWhole());
    if (number.isWhole()) return static_cast<float>(number.signedWhole());
    return static_cast<float>(number.number());
}

// 0.01, 600, 1e+30: six significant digits at most.
std::string shortNumber(double value) { return NumberText::general(value, 6); }

}  // namespace

bool AnimJson::fail(const std::string& message) {
    if (error_.empty()) error_ = message;
    return false;
}

bool AnimJson::parse(std::string_view text, Json& out) {
    std::string error;
    return JsonText::parse(text, out, error) || fail(error);
}

bool AnimJson::object(const Json& value, const std::string& where, std::initializer_list<std::string_view> allowed) {
    if (!value.isObject()) return fail(where + " must be an object");
    for (const Json::Member& member : value.members()) {
        bool known = false;
        for (std::string_view a : allowed) known = known || member.key == a;
        if (!known) return fail(where + ": unknown field " + inQuotes(member.key));
    }
    return true;
}

bool AnimJson::list(const Json& value, const std::string& where) {
    return value.isList() || fail(where + " must be a list");
}

const AnimJson::Json* AnimJson::field(const Json& object, const char* name, const std::string& where, Need need) {
    if (const Json* value = object.find(name)) return value;
    if (need == Need::Required) fail(where + ": missing field " + inQuotes(name));
    return nullptr;
}

bool AnimJson::number(const Json& object, const char* name, const std::string& where, Need need, float& out, float min,
                      float max) {
    const Json* v = field(object, name, where, need);
    if (!v) return need == Need::Optional;
    if (!v->isNumber()) return fail(where + ": " + name + " must be a number");
    // Checked before it becomes a float: a number beyond a float's range has no float value.
    const double value = v->number();
    if (!(value >= min && value <= max))
        return fail(where + ": " + name + " must be from " + shortNumber(min) + " to " + shortNumber(max) + ", not " +
                    shortNumber(value));
    out = static_cast<float>(value);
    return true;
}

bool AnimJson::boolean(const Json& object, const char* name, const std::string& where, Need need, bool& out) {
    const Json* v = field(object, name, where, need);
    if (!v) return need == Need::Optional;
    if (!v->isBoolean()) return fail(where + ": " + name + " must be true or false");
    out = v->boolean();
    return true;
}

bool AnimJson::text(const Json& object, const char* name, const std::string& where, Need need, std::string& out) {
    const Json* v = field(object, name, where, need);
    if (!v) return need == Need::Optional;
    if (!v->isText()) return fail(where + ": " + name + " must be a text");
    out = v->text();
    return true;
}

bool AnimJson::vec3(const Json& value, const std::string& where, Vec3& out) {
    if (!value.isList() || value.size() != 3 || !value[0].isNumber() || !value[1].isNumber() || !value[2].isNumber())
        return fail(where + " must be a list of three numbers");
    out = {asFloat(value[0]), asFloat(value[1]), asFloat(value[2])};
    return true;
}

}  // namespace engine
