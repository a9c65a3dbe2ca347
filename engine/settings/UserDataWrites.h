// Word that a file of the user data folder was just written (the settings, an analytics line),
// for platforms whose files live in memory until copied to lasting storage (the browser's).
// Not a file API: writers still write their files themselves and then tell this.
#pragma once

#include <string>
#include "engine/core/Callback.h"

namespace engine {

class UserDataWrites {
public:
    // One listener at a time; an empty function removes it. It hears the path of the file.
    static void setListener(Callback<void(const std::string& path)> listener);
    // Called by a writer after the file at `path` is complete on disk.
    static void written(const std::string& path);

private:
    static Callback<void(const std::string&)>& listener();
};

}  // namespace engine
