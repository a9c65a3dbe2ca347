// The load error of a live reload in the window, drawn over the last good frame: the frame
// dimmed, and on a dark card across it what did not load (file, object, field, as the loader
// says it) in type large enough to read, wrapped to the window's width, and that the game waits
// for the next save. Not the reload itself (LiveReload).
#pragma once

#include <string>

#include "engine/core/Pointer.h"
#include "render/Renderer.h"

class LoadErrorPanel {
public:
    // Paints `error` on the renderer's screen layer for the coming frame; nothing when it is
    // empty. Lays the text out again only when the error or the screen's width changes.
    void paint(render::Renderer& renderer, const engine::Screen& screen, const std::string& error);

private:
    std::string error_;  // the error laid out
    std::string lines_;  // and its lines
    int width_ = 0;      // the screen's width it was laid out for
    float size_ = 0;     // the message's line height, in pixels
};
