// The C++ side of the browser's audio: the mixer, and the call the page's audio pulls it by.
#include "platform/web/WebSpeakers.h"

#include <emscripten/emscripten.h>

#include <algorithm>

extern "C" {
void skyhost_startSpeakers(int sampleRate);
int skyhost_speakersRunning();
}

namespace {
platform::web::WebSpeakers* opened = nullptr;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const float* skyhost_mixSound(int frames) {
    return opened ? opened->mix(frames) : nullptr;
}

namespace platform::web {

void WebSpeakers::open() {
    opened = this;
    skyhost_startSpeakers(engine::SoundClip::kSampleRate);
}

void WebSpeakers::play(const engine::SoundClip& clip) {
    // Before the first touch nothing is heard; a sound kept until then would come out of time.
    if (skyhost_speakersRunning()) mixer_.play(clip);
}

void WebSpeakers::playMusic(const engine::SoundClip& clip) {
    heldMusic_ = clip.samples.empty() ? &clip : nullptr;
    mixer_.playMusic(clip);
}

void WebSpeakers::stopAll() {
    heldMusic_ = nullptr;
    mixer_.stopAll();
}

void WebSpeakers::soundsMade() {
    if (heldMusic_) mixer_.playMusic(*heldMusic_);
    heldMusic_ = nullptr;
}

const float* WebSpeakers::mix(int frames) {
    mixer_.mix(block_, std::clamp(frames, 0, kMaxFrames));
    return block_;
}

}  // namespace platform::web
