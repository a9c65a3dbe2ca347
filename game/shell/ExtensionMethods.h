// Small helpers over lists, arrays, positions and event triggers. Random picks and shuffles
// draw a seed in 0..999 from the global random source and run a fresh generator from it.
#pragma once

#include <array>
#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/EventTrigger.h"

class ExtensionMethods {
public:
    static engine::Vec3 Flattened(engine::Vec3 vector) { return {vector.x, 0, vector.z}; }
    static float FlatDistance(engine::Vec3 origin, engine::Vec3 destination) {
        return engine::distance(Flattened(origin), Flattened(destination));
    }

    template <class T>
    static T& RandomItem(std::vector<T>& list) {
        if (list.empty()) RefusePick("Cannot select a random item from an empty list");
        engine::Random generator = SeededGenerator();
        return list[generator.range(0, static_cast<int>(list.size()))];
    }
    template <class T, std::size_t N>
    static T& RandomItem(std::array<T, N>& array) {
        if (N == 0) RefusePick("Cannot select a random item from an empty array");
        engine::Random generator = SeededGenerator();
        return array[generator.range(0, static_cast<int>(N))];
    }

    template <class T>
    static void Shuffle(std::vector<T>& list) {
        engine::Random generator = SeededGenerator();
        int n = static_cast<int>(list.size());
        while (n > 1) {
            int k = generator.range(0, n);
            --n;
            T value = std::move(list[k]);
            list[k] = std::move(list[n]);
            list[n] = std::move(value);
        }
    }
    template <class T, std::size_t N>
    static void Shuffle(std::array<T, N>& array) {
        engine::Random generator = SeededGenerator();
        int n = static_cast<int>(N);
        while (n > 1) {
            int k = generator.range(0, n);
            --n;
            std::swap(array[k], array[n]);
        }
    }

    static engine::Vec3 ChangeX(engine::Transform& trans, float x);
    static engine::Vec3 ChangeY(engine::Transform& trans, float y);
    static engine::Vec3 ChangeZ(engine::Transform& trans, float z);

    // Adds `action` to the trigger's first entry of `triggerType`, appending such an entry when
    // there is none. The key it returns names the listener for RemoveListener.
    static engine::ListenerKey AddListener(engine::EventTrigger& trigger, engine::UiEventType triggerType,
                                           engine::EventTrigger::Callback action) {
        return trigger.addListener(triggerType, std::move(action));
    }
    // Removes the listener from the first entry of that type; nothing when there is none.
    static void RemoveListener(engine::EventTrigger& trigger, engine::UiEventType triggerType,
                               engine::ListenerKey action) {
        trigger.removeListener(triggerType, action);
    }
    static void RemoveAllListeners(engine::EventTrigger& trigger, engine::UiEventType triggerType) {
        trigger.removeAllListeners(triggerType);
    }

private:
    // An empty pick is a fault of the caller: an out-of-range error where the build has
    // exceptions, otherwise the message is logged and the game stops, as an uncaught error would.
    [[noreturn]] static void RefusePick(const char* message) {
#if defined(__cpp_exceptions)
        throw std::out_of_range(message);
#else
        engine::Log::error(message);
        std::abort();
#endif
    }

    // A generator seeded from one draw in [0, 1000) of the global source, so a given length
    // has at most a thousand outcomes.
    static engine::Random SeededGenerator() {
        return engine::Random(static_cast<std::uint64_t>(engine::world().random().range(0, 1000)));
    }
};
