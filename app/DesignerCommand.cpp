// Picking the designer's command, in the asset folder the command line names.
#include "app/DesignerCommand.h"

#include "app/AssetCheck.h"
#include "app/AssetFolder.h"
#include "app/CommandLine.h"
#include "app/ReferenceCommand.h"
#include "app/SceneDumpCommand.h"
#include "app/SchemaCommand.h"

#ifndef SKYHOST_ASSETS_DIR
// Returns nullopt before any asset folder is opened when the options name no designer command;
// otherwise opens the folder and returns the exit status of the one command named.
#define SKYHOST_ASSETS_DIR "assets"
#endif

std::optional<int> DesignerCommand::run(const CommandLine& options) {
    if (!options.check && !options.dumpScene && !options.schemaDir && !options.referenceDir) return std::nullopt;
    AssetFolder folder(options.assetsDir.value_or(SKYHOST_ASSETS_DIR));
    if (options.check) return AssetCheck::run(folder);
    if (options.dumpScene) return SceneDumpCommand::run(folder, *options.dumpScene);
    if (options.referenceDir) return ReferenceCommand::run(folder, *options.referenceDir);
    // The guard at the top leaves only --schema here, so schemaDir holds a value.
    return SchemaCommand::run(folder, *options.schemaDir);
}
