// The error line of a lookup by type that found nothing, written in one place for every type.
#include "engine/core/FindInstance.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

void logNotFound(const Component& asker, std::string_view typeName) {
    Log::error(asker.object().path() + ": " + std::string(asker.typeName()) + " found no " + std::string(typeName) +
               " in the loaded scenes");
}

}  // namespace engine
