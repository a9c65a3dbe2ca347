// The frame count and the page's two calls into it.
#include "platform/web/FrameHold.h"

#include <emscripten/emscripten.h>

namespace {

platform::web::FrameHold* installed = nullptr;

EM_JS(void, definePlayCalls, (), {
    Module['playFrames'] = function(frames) { ccall('skyhost_playFrames', null, ['number'], [frames]); };
    Module['heldAfter'] = function() {
        // A number return cannot carry null, so -1 means still playing or nothing installed; 0 is
        // a real count, for a hold that starts with no frames.
        var played = ccall('skyhost_heldAfter', 'number', [], []);
        return played < 0 ? null : played;
    };
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void skyhost_playFrames(double frames) {
    if (installed && frames > 0) installed->play(static_cast<long>(frames));
}

extern "C" EMSCRIPTEN_KEEPALIVE double skyhost_heldAfter() {
    return installed && installed->holding() ? static_cast<double>(installed->played()) : -1;
}

namespace platform::web {

FrameHold::FrameHold(float step, long frames) : step_(step), left_(frames) {}

std::optional<float> FrameHold::nextFrame() {
    // A held call leaves both counters alone, so played_ counts only frames handed out: with left_
    // at 2, two calls return the step, the third returns nothing and played_ stays 2.
    if (holding()) return std::nullopt;
    --left_;
    ++played_;
    return step_;
}

void FrameHold::install(FrameHold& hold) {
    installed = &hold;
    definePlayCalls();
}

}  // namespace platform::web
