// The user data folder in the browser: emscripten's files live in memory, so the folder is
// mounted on IndexedDB, read in before the game opens its session and copied back after each
// write, so settings and analytics outlast a reload. Not a file API: code writes files as usual.
#pragma once

#include <string>

namespace platform::web {

class WebDataFolder {
public:
    // Mounts lasting storage at `path` and reads in what an earlier visit kept; `ready` runs
    // once that is done. Storage that cannot be had (a private window) is reported in the
    // console and `ready` still runs: files then last as long as the page.
    static void mount(const std::string& path, void (*ready)());
    // Copies the folder to lasting storage, in the background; the page's `Module.savingData()`
    // is true until the copy of the latest write has landed.
    static void flush();
};

}  // namespace platform::web
