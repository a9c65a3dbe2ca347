// Image fields for scene files. An image has no behaviour of its own: the UI system hit-tests
// it and the renderer draws it.
#include "engine/ui/Image.h"

namespace engine {

void Image::describe(FieldVisitor& f) {
    f("color", color, "[r, g, b] or [r, g, b, a], each 0 to 1; tweens fade and flash it");
    f("cornerRadius", cornerRadius, "the rounding of the corners, in reference pixels");
    f("raycastTarget", raycastTarget, "takes presses, so what lies under it gets none");
}

}  // namespace engine
