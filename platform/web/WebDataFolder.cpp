// Mounting and saving go through the page's half of the platform (WebLibrary.js).
#include "platform/web/WebDataFolder.h"

extern "C" {
void skyhost_mountDataFolder(const char* path, void (*ready)());
void skyhost_flushDataFolder();
}

namespace platform::web {

void WebDataFolder::mount(const std::string& path, void (*ready)()) { skyhost_mountDataFolder(path.c_str(), ready); }
void WebDataFolder::flush() { skyhost_flushDataFolder(); }

}  // namespace platform::web
