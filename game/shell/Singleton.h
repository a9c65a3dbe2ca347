// Base of the managers other components reach by type: Instance() finds the one active T in the
// loaded scenes, caches it, and finds it again once a scene change has destroyed the cached one.
#pragma once

#include <mutex>

#include "engine/core/FindInstance.h"
#include "engine/core/World.h"

template <class T>
class Singleton : public engine::Component {
public:
    // The scene's T, or nullptr when none is loaded (nothing is created, nothing logged).
    static T* Instance() {
        std::lock_guard<std::mutex> hold(_lock);
        if (!_instance) _instance = engine::world().findFirst<T>();
        return _instance.get();
    }
    // The same for a component that cannot go on without it: a miss logs one line naming who
    // asked, and the caller returns.
    static T* Instance(const engine::Component& asker) {
        std::lock_guard<std::mutex> hold(_lock);
        return engine::findInstance(_instance, asker);
    }

private:
    static inline std::mutex _lock;
    static inline engine::Ref<T> _instance;
};
