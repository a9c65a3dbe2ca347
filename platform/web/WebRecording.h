// A session recorded in the browser (`?record=1`), offered to the player as a file: a "Save
// recording" button on the page downloads what has been recorded so far, and
// Module.recording() hands automation the same text. The recording itself is SessionRecorder's.
#pragma once

#include "platform/SessionRecorder.h"

namespace platform::web {

class WebRecording {
public:
    // Where the recording is written, in the page's memory (never the player's lasting storage).
    static constexpr const char* kPath = "/skyhost-recording.txt";

    // Shows the button for `recorder`, which writes to kPath and lives as long as the page.
    static void offer(SessionRecorder& recorder);
};

}  // namespace platform::web
