// Picking the designer's command, in the asset folder the command line names.
#include "app/DesignerCommand.h"

#include "app/AssetCheck.h"
#include "app/AssetFolder.h"
#include "app/CommandLine.h"

#ifndef SKYHOST_ASSETS_DIR
#define SKYHOST_ASSETS_DIR "assets"
#endif

std::optional<int> DesignerCommand::run(const CommandLine& options) {
    if (!options.check) return std::nullopt;
    AssetFolder folder(options.assetsDir.value_or(SKYHOST_ASSETS_DIR));
    return AssetCheck::run(folder);
}
