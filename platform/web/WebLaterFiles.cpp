// The C++ side of the later files' download: the engine told once they are in.
#include "platform/web/WebLaterFiles.h"

#include "engine/core/Assets.h"

extern "C" {
void skyhost_fetchLaterFiles(const char* folder, void (*arrived)());
}

namespace platform::web {

namespace {

void (*whenArrived)() = nullptr;

void laterFilesArrived() {
    engine::Assets::laterFilesArrived();
    if (whenArrived) whenArrived();
}

}  // namespace

void WebLaterFiles::fetch(const char* assetFolder, void (*arrived)()) {
    whenArrived = arrived;
    skyhost_fetchLaterFiles(assetFolder, &laterFilesArrived);
}

}  // namespace platform::web
