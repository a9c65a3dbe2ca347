// Registering the component types and listing the files of one asset folder.
#include "app/AssetFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Assets.h"
#include "game/GameComponents.h"

namespace {
// Fills the registry with the engine's and the game's types while the template library is being
// initialised, so registry_ must stay declared before templates_. The constructor also sets the
// process-wide asset root, which filesIn lists from.
const engine::ComponentRegistry& everyType(engine::ComponentRegistry& registry) {
    engine::registerEngineComponents(registry);
    registerGameComponents(registry);
    return registry;
}
}  // namespace

AssetFolder::AssetFolder(const std::string& folder) : templates_(everyType(registry_)) {
    engine::Assets::setRoot(folder);
}

std::vector<std::string> AssetFolder::filesIn(const std::string& subfolder) const {
    std::vector<std::string> names;
    std::error_code failed;
    // A folder that cannot be opened sets failed and gives no names.
    for (const auto& entry : std::filesystem::directory_iterator(engine::Assets::root() + "/" + subfolder, failed))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}
