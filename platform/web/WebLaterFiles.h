// The asset files the page downloads after the game's first frame (the later levels' scenes and
// the templates and animations only they use, in skyhost-later.json beside the page): written
// into the asset folder as they arrive, while the engine knows them as arriving
// (Assets::expectLater), so a level asked for sooner waits.
#pragma once

namespace platform::web {

class WebLaterFiles {
public:
    // Starts the download into `assetFolder`; once every file is in, the engine is told and
    // `arrived` runs (when given). A failed download is tried again until it comes, the page
    // saying so after a few tries; a level waiting for it waits that long.
    static void fetch(const char* assetFolder, void (*arrived)() = nullptr);
};

}  // namespace platform::web
