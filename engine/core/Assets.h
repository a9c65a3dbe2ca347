// Where the game's data files live (scene files, templates, animation clips and controllers).
// Paths from data files are resolved here and must stay inside the folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Assets {
public:
    // The folder holding scenes/, templates/, anim/ and the rest.
    static void setRoot(std::string folder);
    static const std::string& root();
    // root/relative, or nothing when `relative` is absolute or climbs out with "..".
    static std::optional<std::string> resolve(std::string_view relative);
    // The whole file, or nothing when it cannot be read (or its path is refused).
    static std::optional<std::string> read(std::string_view relative);

    // Files that are not in the folder yet but will be: where the game is downloaded, the files
    // of later levels arrive after the first frame. Each is "arriving" until `laterFilesArrived`.
    static void expectLater(std::vector<std::string> relativePaths);
    static bool arriving(std::string_view relative);
    static void laterFilesArrived();
};

}  // namespace engine
