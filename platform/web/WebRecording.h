// A session recorded in the browser (`?record=1`), offered to the player as a file: a "Save
// recording" button on the page downloads what has been recorded so far, and
// Module.recording() hands automation the same text. The recording itself is SessionRecorder's.
#pragma once

#include <memory>

#include "platform/SessionRecorder.h"

namespace platform::web {

class WebRecording {
public:
    // Where the recording is written, in the page's memory (never the player's lasting storage).
    static constexpr const char* kPath = "/skyhost-recording.txt";

    // Keeps `recorder`, which writes to kPath, for as long as the page lives and shows the button.
    static void offer(std::unique_ptr<SessionRecorder> recorder);
    static SessionRecorder& recorder();
};

}  // namespace platform::web
