// The recorder kept for the page, and its flush for the page's half (RecordingLibrary.js).
#include "platform/web/WebRecording.h"

#include <emscripten/emscripten.h>

#include <cassert>

extern "C" void skyhost_offerRecording(const char* path);

namespace platform::web {

namespace {
std::unique_ptr<SessionRecorder> kept;
}  // namespace

void WebRecording::offer(std::unique_ptr<SessionRecorder> recorder) {
    kept = std::move(recorder);
    skyhost_offerRecording(kPath);
}

SessionRecorder& WebRecording::recorder() {
    assert(kept);
    return *kept;
}

}  // namespace platform::web

// Brings the file up to the last frame played, before the page reads it.
extern "C" EMSCRIPTEN_KEEPALIVE void skyhost_flushRecording() {
    if (platform::web::kept) platform::web::kept->flush();
}
