// skyhost --dump-scene: loads one scene (a name of the build list, or a scene file's path) with
// its templates placed and their overrides applied, and writes what the loader made as JSON to
// standard output, for a designer to see every field. Not a save: nothing runs or starts.
#pragma once

#include <string>

class AssetFolder;

class SceneDumpCommand {
public:
    // 0 with the dump written; 1 when the scene does not load, 2 when `scene` names nothing.
    static int run(AssetFolder& folder, const std::string& scene);
};
