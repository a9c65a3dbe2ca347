// Where the game keeps a player's files (settings, analytics): the platform's usual place,
// unless the command line names another folder.
#pragma once

#include <optional>
#include <string>

namespace platform {

// $XDG_DATA_HOME/skyhost, else ~/.local/share/skyhost; "/data" in the browser build.
std::string defaultUserDataFolder();
// Creates the folder and its parents; nothing on success, else a message saying what failed.
std::optional<std::string> ensureFolder(const std::string& path);

}  // namespace platform
