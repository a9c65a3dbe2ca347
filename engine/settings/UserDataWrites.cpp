// The one listener for user data writes.
#include "engine/settings/UserDataWrites.h"

namespace engine {

std::function<void()>& UserDataWrites::listener() {
    static std::function<void()> current;
    return current;
}

void UserDataWrites::setListener(std::function<void()> newListener) { listener() = std::move(newListener); }

void UserDataWrites::written() {
    if (listener()) listener()();
}

}  // namespace engine
