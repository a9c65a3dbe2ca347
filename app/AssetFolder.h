// One asset folder opened for the designer's commands (--check, --dump-scene, --schema): every
// component type of the engine and the game, and a template library over the folder's files.
// Not a game session: no world, settings, trace or sound.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/scene/TemplateLibrary.h"

class AssetFolder {
public:
    // The folder the command line names, else the one the game was built with.
    explicit AssetFolder(const std::string& folder);

    const engine::ComponentRegistry& registry() const { return registry_; }
    engine::TemplateLibrary& templates() { return templates_; }
    // The names of the .json files in a subfolder ("templates"), without the extension, sorted.
    std::vector<std::string> filesIn(const std::string& subfolder) const;

private:
    engine::ComponentRegistry registry_;
    engine::TemplateLibrary templates_;
};
