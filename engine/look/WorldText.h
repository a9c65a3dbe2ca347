// A line or a few lines of text standing in the cabin on its object: readable from the side a
// camera looking down the object's +Z sees, centred on the object by default. Setting a new
// string writes a `text_set` trace line so headless runs can check what the player was shown.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/look/TextAlignment.h"

namespace engine {

class WorldText : public Component {
    ENGINE_COMPONENT(WorldText)
public:
    float size = 0.25f;  // line height in the object's local units
    Color color = Color::black();
    HorizontalAlign align = HorizontalAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool outline = false;
    Color outlineColor = Color::white();
    float outlineWidth = 0.15f;  // fraction of the line height

    const std::string& text() const { return text_; }
    // Changes the string; a change (and only a change) is traced with the object's path.
    void setText(std::string_view text);

    void describe(FieldVisitor& f) override;

private:
    std::string text_;
};

}  // namespace engine
