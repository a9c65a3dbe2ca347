// skyhost --check: loads every scene of the build list and every template of an asset folder,
// each file on its own, and prints the load error of every file that fails, so a designer
// sees all that is broken at once. Not a run of the game: nothing starts or plays.
#pragma once

class AssetFolder;

class AssetCheck {
public:
    // 0 when every file loads, 1 otherwise; errors go to standard error, the tally to standard output.
    static int run(AssetFolder& folder);
};
