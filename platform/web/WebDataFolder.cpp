// Mounting and keeping go through the page's half of the folder (WebDataFolder.js).
#include "platform/web/WebDataFolder.h"

extern "C" {
// Hands the page's script the folder, the names to keep and the ready callback, and later the path
// of each file written.
void skyhost_mountDataFolder(const char* folder, const char* progressNames, const char* analyticsNames,
                             void (*ready)());
void skyhost_dataFileWritten(const char* path);
}

namespace platform::web {

namespace {

// Ends each name with a newline, the last one too; an empty list gives an empty string.
std::string lines(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += name + '\n';
    return joined;
}

}  // namespace

void WebDataFolder::mount(const KeptFiles& files, void (*ready)()) {
    // The joined strings are temporaries that die when this call returns, so the page's half must
    // read them before then.
    skyhost_mountDataFolder(files.folder.c_str(), lines(files.progress).c_str(), lines(files.analytics).c_str(), ready);
}

void WebDataFolder::written(const std::string& path) { skyhost_dataFileWritten(path.c_str()); }

}  // namespace platform::web
