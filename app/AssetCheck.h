// skyhost --check: loads every scene of the build list and every template of an asset folder,
// each file on its own, and prints every mistake of every file that fails (each bad field of
// each object, where the loader can read on past it), so a designer sees all that is broken
// at once. Not a run of the game: nothing starts or plays.
#pragma once

class AssetFolder;

class AssetCheck {
public:
    // 0 when every file loads, 1 otherwise; errors go to standard error, the tally to standard output.
    static int run(AssetFolder& folder);
};
