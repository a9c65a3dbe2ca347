// Image fields for scene files. An image has no behaviour of its own: the UI system hit-tests
// it and the renderer draws it.
#include "engine/ui/Image.h"

namespace engine {

void Image::describe(FieldVisitor& f) {
    f("color", color);
    f("cornerRadius", cornerRadius);
    f("raycastTarget", raycastTarget);
}

}  // namespace engine
