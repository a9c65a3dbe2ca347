// The recorder the page offers, and its flush for the page's half (RecordingLibrary.js).
#include "platform/web/WebRecording.h"

#include <emscripten/emscripten.h>

extern "C" void skyhost_offerRecording(const char* path);

namespace platform::web {

namespace {
SessionRecorder* offered = nullptr;
}  // namespace

void WebRecording::offer(SessionRecorder& recorder) {
    offered = &recorder;
    skyhost_offerRecording(kPath);
}

}  // namespace platform::web

// Brings the file up to the last frame played, before the page reads it.
extern "C" EMSCRIPTEN_KEEPALIVE void skyhost_flushRecording() {
    if (platform::web::offered) platform::web::offered->flush();
}
