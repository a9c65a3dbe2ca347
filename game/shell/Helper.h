// A small toolbox: a delayed action as a sequence, a debug pause and fixed log lines. Nothing
// in the game calls these; they are there for debugging and for components that want them.
#pragma once

#include <sstream>

#include "engine/core/Callback.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/flow/Sequence.h"

class Helper {
public:
    // Waits `delay` seconds, calls `action`, waits one more frame and ends. Run it with
    // engine::startSequence on one of the caller's components.
    static engine::Sequence InvokeAction(engine::Callback<void()> action, float delay);
    // Stops in the debugger when one is attached to a development build; otherwise nothing.
    static void Pause();

    static void Log() { engine::Log::info("-"); }
    static void Log(const engine::Object& context) { engine::Log::info("- (" + context.path() + ")"); }
    static void LogWarning() { engine::Log::warning("-"); }
    static void LogWarning(const engine::Object& context) { engine::Log::warning("- (" + context.path() + ")"); }
    static void LogError() { engine::Log::error("-"); }
    static void LogError(const engine::Object& context) { engine::Log::error("- (" + context.path() + ")"); }

    // One to four values, written one after another with a space between.
    template <class... T>
    requires(sizeof...(T) >= 1 && sizeof...(T) <= 4) static void Log(const T&... values) {
        engine::Log::info(join(values...));
    }
    template <class... T>
    requires(sizeof...(T) >= 1 && sizeof...(T) <= 4) static void LogWarning(const T&... values) {
        engine::Log::warning(join(values...));
    }
    template <class... T>
    requires(sizeof...(T) >= 1 && sizeof...(T) <= 4) static void LogError(const T&... values) {
        engine::Log::error(join(values...));
    }

private:
    template <class First, class... Rest>
    static std::string join(const First& first, const Rest&... rest) {
        std::ostringstream s;
        s << first;
        ((s << ' ' << rest), ...);
        return s.str();
    }
};
