// A line or block of text on a UI element: string, size, colour, alignment inside the element's
// rectangle, weight and an outline. Setting a different string writes a `text_set` trace line,
// so automation can read what the player is shown. Glyphs are the renderer's business.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };
ENGINE_ENUM_NAMES(HorizontalAlignment, "Left", "Center", "Right")
ENGINE_ENUM_NAMES(VerticalAlignment, "Top", "Middle", "Bottom")

class Text : public Component {
    ENGINE_COMPONENT(Text)
public:
    float fontSize = 48;           // reference pixels
    Color color = Color::black();  // tweens fade it
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    bool bold = false;
    Color outlineColor = Color::black();
    float outlineWidth = 0;  // reference pixels; 0 draws no outline
    // Off by default: a label over a button lets the press through to the button anyway, and a
    // label over the cabin should not swallow taps meant for a seat.
    bool raycastTarget = false;

    void describe(FieldVisitor& f) override;

    const std::string& text() const { return text_; }
    // Shows `text`; a change writes {"event":"text_set","path":…,"text":…} to the trace.
    void setText(std::string_view text);

private:
    std::string text_;
};

}  // namespace engine
