// skyhost --reference DIR: writes the field reference of every component type into DIR, one
// Markdown page per source folder of components (engine-look.md, game-boarding.md, ...) and
// README.md with an object's own properties and the list of pages (assets/reference/ holds the
// committed copy). Not the schemas (--schema).
#pragma once

#include <string>

class AssetFolder;

class ReferenceCommand {
public:
    // 0 with every page written; 1 when the layer names cannot be read or a file not written.
    static int run(AssetFolder& folder, const std::string& directory);
};
