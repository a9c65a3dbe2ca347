// "Find the instance": the one lookup by type a component makes for a collaborator that is not
// a fixed part of its scene. Checked: a miss logs one line naming who asked and for what, and
// gives nullptr so the caller returns. Collaborators set in scene files are Ref fields instead.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

// The T that `cache` still points at, or else the first active T in find order, kept in
// `cache`; nullptr (and one error line) when no loaded scene has one.
template <class T>
T* findInstance(Ref<T>& cache, const Component& asker) {
    if (T* kept = cache.get()) return kept;
    cache = world().findFirst<T>();
    if (!cache)
        Log::error(asker.object().path() + ": " + std::string(asker.typeName()) + " found no " +
                   std::string(T::kTypeName) + " in the loaded scenes");
    return cache.get();
}

}  // namespace engine
