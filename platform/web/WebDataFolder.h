// The user data folder in the browser: emscripten's files live in memory, so what a visit
// writes is copied to the browser's lasting storage and read back in at the next visit, before
// the game opens its session. Progress (in two stores, the newer read back) and analytics are
// kept apart, so they fail apart (WebDataFolder.js says how). Not a file API: code writes its
// files as usual, then tells this.
#pragma once

#include <string>
#include <vector>

namespace platform::web {

struct KeptFiles {
    std::string folder;
    std::vector<std::string> progress;   // file names in `folder`, kept at each write
    std::vector<std::string> analytics;  // file names in `folder`, kept in the background
};

class WebDataFolder {
public:
    // Reads in what earlier visits kept of `files`; `ready` runs once that is done. A store
    // that still cannot be read after a few tries is not written during this visit, so what it
    // holds stays as it was; for the progress the page says so, and the game starts from
    // defaults.
    static void mount(const KeptFiles& files, void (*ready)());
    // Copies the file at `path` to its store, if it is one of the kept files or a damaged
    // progress file set aside (`<name>.corrupt` and on: kept for good, and the player told
    // once). The page's `Module.savingData()` is true until every copy has landed.
    static void written(const std::string& path);
};

}  // namespace platform::web
