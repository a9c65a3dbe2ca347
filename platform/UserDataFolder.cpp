// The user data folder and folder creation, shared by every platform build.
#include "platform/UserDataFolder.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

// Chooses the player's folder from the environment and creates folder paths level by level.
// Choosing creates nothing: the folder exists only after ensureFolder.
std::string defaultUserDataFolder() {
#ifdef __EMSCRIPTEN__
    return "/data";
#else
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/skyhost";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/skyhost";
    return ".skyhost";
#endif
}

std::optional<std::string> ensureFolder(const std::string& path) {
    if (path.empty()) return std::string("no folder was given");
    // Starting at 1 skips a leading slash, which would give an empty part: "/a/b" makes "/a", then
    // "/a/b".
    for (std::size_t i = 1; i <= path.size(); ++i) {
        if (i != path.size() && path[i] != '/') continue;
        std::string part = path.substr(0, i);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return "cannot create the folder " + part + ": " + std::strerror(errno);
    }
    // mkdir answers EEXIST for a plain file too, so only this check proves a folder is there.
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return path + " is not a folder";
    return std::nullopt;
}

}  // namespace platform
