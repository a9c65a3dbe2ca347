// The one listener for user data writes.
#include "engine/settings/UserDataWrites.h"

namespace engine {

Callback<void(const std::string&)>& UserDataWrites::listener() {
    static Callback<void(const std::string&)> current;
    return current;
}

void UserDataWrites::setListener(Callback<void(const std::string& path)> newListener) {
    listener() = std::move(newListener);
}

void UserDataWrites::written(const std::string& path) {
    if (listener()) listener()(path);
}

}  // namespace engine
