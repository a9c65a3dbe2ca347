// skyhost --schema DIR: writes the JSON Schemas of scene files, template files and the build
// list into DIR (scene.schema.json, template.schema.json, build.schema.json), made from the
// component types of this build. Not a check of any file (--check does that).
#pragma once

#include <string>

class AssetFolder;

class SchemaCommand {
public:
    // 0 with every schema written; 1 when the folder or a file cannot be written.
    static int run(AssetFolder& folder, const std::string& directory);
};
