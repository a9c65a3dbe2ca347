// Writing the schemas, two-space indented with a closing newline, as the committed copies are.
#include "app/SchemaCommand.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "app/AssetFolder.h"
#include "engine/scene/SceneSchema.h"
#include "engine/scene/TemplateLibrary.h"

// Returns 0 once all three schemas are written, and 1 when the directory, the layer names or a
// file fails, with the reason on stderr.
int SchemaCommand::run(AssetFolder& folder, const std::string& directory) {
    std::string error;
    std::error_code failed;
    std::filesystem::create_directories(directory, failed);
    if (failed) {
        std::fprintf(stderr, "skyhost: --schema: cannot make %s (%s)\n", directory.c_str(), failed.message().c_str());
        return 1;
    }
    const engine::LayerNames* layers = folder.templates().layerNames(error);
    if (!layers) {
        std::fprintf(stderr, "skyhost: --schema: %s\n", error.c_str());
        return 1;
    }
    // All three are built in memory before the first file is opened. The ordered JSON type keeps
    // keys in the order they were added instead of sorting them.
    const std::pair<const char*, nlohmann::ordered_json> files[] = {
        {"scene.schema.json", engine::SceneSchema::sceneFile(folder.registry(), *layers)},
        {"template.schema.json", engine::SceneSchema::templateFile(folder.registry(), *layers)},
        {"build.schema.json", engine::SceneSchema::buildList()},
    };
    for (const auto& [name, schema] : files) {
        const std::string path = directory + "/" + name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << schema.dump(2) << '\n';
        // Flushing first makes a failed open or write show up here, while the path can still be
        // named. Files written earlier in the loop stay.
        if (!out.flush()) {
            std::fprintf(stderr, "skyhost: --schema: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
