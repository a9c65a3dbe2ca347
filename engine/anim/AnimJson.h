// Reading the animation files (clips, controllers) with messages a designer can act on: each
// failure names the place in the file and what was expected. Not a general JSON layer.
#pragma once

#include <cfloat>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/JsonValue.h"

namespace engine {

class AnimJson {
public:
    using Json = JsonValue;
    enum class Need { Required, Optional };

    // Writes the first problem met into `error`; every reader returns false once it fails.
    explicit AnimJson(std::string& error) : error_(error) {}

    bool parse(std::string_view text, Json& out);
    // `value` is an object whose fields are all among `allowed`.
    bool object(const Json& value, const std::string& where, std::initializer_list<std::string_view> allowed);
    bool list(const Json& value, const std::string& where);
    // Optional fields that are absent leave `out` as it was. A number outside [min, max] is
    // refused with both bounds named.
    bool number(const Json& object, const char* field, const std::string& where, Need need, float& out,
                float min = -FLT_MAX, float max = FLT_MAX);
    bool boolean(const Json& object, const char* field, const std::string& where, Need need, bool& out);
    bool text(const Json& object, const char* field, const std::string& where, Need need, std::string& out);
    // A list of three numbers.
    bool vec3(const Json& value, const std::string& where, Vec3& out);
    // Records `message` as the problem and returns false.
    bool fail(const std::string& message);

private:
    const Json* field(const Json& object, const char* name, const std::string& where, Need need);

    std::string& error_;
};

}  // namespace engine
