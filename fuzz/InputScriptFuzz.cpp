// Fuzz target: the input script reader (--script). Any text must give a script or a message
// naming its line, and a script it accepts must have its commands in time order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/headless/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto script = platform::InputScript::parse(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!script) {
        if (error.rfind("script line ", 0) != 0) std::abort();
        return 0;
    }
    const auto& commands = script->commands();
    auto byTime = [](const platform::ScriptCommand& a, const platform::ScriptCommand& b) { return a.at < b.at; };
    if (!std::is_sorted(commands.begin(), commands.end(), byTime)) std::abort();
    return 0;
}
