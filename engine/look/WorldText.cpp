// World text: its fields and the trace line of a changed string.
#include "engine/look/WorldText.h"

#include "engine/core/Trace.h"

namespace engine {

void WorldText::setText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    if (Trace::active()) Trace::emit("text_set", {{"path", object().path()}, {"text", text_}});
}

void WorldText::describe(FieldVisitor& f) {
    f("text", text_);
    f("size", size);
    f("color", color);
    f("align", align);
    f("verticalAlign", verticalAlign);
    f("outline", outline);
    f("outlineColor", outlineColor);
    f("outlineWidth", outlineWidth);
}

}  // namespace engine
