// "Find the instance": the one lookup by type a component makes for a collaborator that is not
// a fixed part of its scene. Checked: a miss logs one line naming who asked and for what, and
// gives nullptr so the caller returns. Collaborators set in scene files are Ref fields instead.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

// The line of a miss: who asked, for what. One body for every type asked for.
void logNotFound(const Component& asker, std::string_view typeName);

// The T that `cache` still points at, or else the first active T in find order, kept in
// `cache`; nullptr (and one error line) when no loaded scene has one.
template <class T>
T* findInstance(Ref<T>& cache, const Component& asker) {
    if (T* kept = cache.get()) return kept;
    T* found = world().findFirst<T>();
    cache = found;
    if (!found) logNotFound(asker, T::kTypeName);
    return found;
}

}  // namespace engine
