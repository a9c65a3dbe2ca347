// World text: its fields and the trace line of a changed string.
#include "engine/look/WorldText.h"

#include "engine/core/Trace.h"

namespace engine {

// An equal string returns before anything is touched, so setting the same text every frame writes
// no trace line.
void WorldText::setText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    // Emitted after the assignment, because the line reads the new string from `text_`.
    if (Trace::active()) Trace::emit("text_set", {{"path", object().path()}, {"text", text_}});
}

void WorldText::describe(FieldVisitor& f) {
    // Binds the string itself, so a value the visitor writes here bypasses `setText` and is not
    // traced.
    f("text", text_, "what the text shows");
    f("size", size, "the line height in the object's local units");
    f("color", color, "the letters' colour");
    f("align", align, "where the lines sit across the text's box");
    f("verticalAlign", verticalAlign, "where the lines sit up and down the text's box");
    f("outline", outline, "draws an outline around the letters");
    f("outlineColor", outlineColor, "the colour of the outline");
    f("outlineWidth", outlineWidth, "the outline's width, as a fraction of the line height");
}

}  // namespace engine
