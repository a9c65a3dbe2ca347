// Word that a file of the user data folder was just written (the settings, an analytics line),
// for platforms whose files live in memory until copied to lasting storage (the browser's).
// Not a file API: writers still write their files themselves and then tell this.
#pragma once

#include <functional>

namespace engine {

class UserDataWrites {
public:
    // One listener at a time; an empty function removes it.
    static void setListener(std::function<void()> listener);
    // Called by a writer after its file is complete on disk.
    static void written();

private:
    static std::function<void()>& listener();
};

}  // namespace engine
