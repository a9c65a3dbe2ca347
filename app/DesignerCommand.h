// The commands a level designer runs on the asset folder instead of the game: --check,
// --dump-scene, --schema and --reference. Native builds only; the browser's game has none of them.
#pragma once

#include <optional>

struct CommandLine;

class DesignerCommand {
public:
    // The exit status of the command the line asks for, or nothing when it asks for none.
    static std::optional<int> run(const CommandLine& options);
};
