// Text fields for scene files and the traced string change.
// Glyph layout and fonts are the renderer's.
#include "engine/ui/Text.h"

#include "engine/core/Trace.h"

namespace engine {

void Text::describe(FieldVisitor& f) {
    f("text", text_);
    f("fontSize", fontSize);
    f("color", color);
    f("horizontalAlignment", horizontalAlignment);
    f("verticalAlignment", verticalAlignment);
    f("bold", bold);
    f("outlineColor", outlineColor);
    f("outlineWidth", outlineWidth);
    f("raycastTarget", raycastTarget);
}

void Text::setText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    if (Trace::active()) Trace::emit("text_set", {{"path", object().path()}, {"text", text_}});
}

}  // namespace engine
