// Text fields for scene files and the traced string change.
// Glyph layout and fonts are the renderer's.
#include "engine/ui/Text.h"

#include "engine/core/Trace.h"

namespace engine {

// Hands the text's fields to a visitor and gives code one setter for the string; the visitor gets
// the string directly, so the trace line comes from the setter alone.
void Text::describe(FieldVisitor& f) {
    f("text", text_, "what the text shows");
    f("fontSize", fontSize, "reference pixels");
    f("color", color, "[r, g, b] or [r, g, b, a], each 0 to 1; tweens fade it");
    f("horizontalAlignment", horizontalAlignment, "where the lines sit across the element's rectangle");
    f("verticalAlignment", verticalAlignment, "where the lines sit up and down the element's rectangle");
    f("bold", bold, "the bold weight");
    f("outlineColor", outlineColor, "the colour of the letters' outline");
    f("outlineWidth", outlineWidth, "reference pixels; 0 draws no outline");
    f("raycastTarget", raycastTarget, "takes presses; off, a press goes through the text to what lies under it");
}

void Text::setText(std::string_view text) {
    // Setting the same string again, say every frame, ends here and adds no trace line.
    if (text == text_) return;
    text_.assign(text);
    // Checked first so the path is built only while tracing; runs after the assignment, so the
    // line carries the new string.
    if (Trace::active()) Trace::emit("text_set", {{"path", object().path()}, {"text", text_}});
}

}  // namespace engine
