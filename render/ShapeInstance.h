// What one drawn shape sends to the GPU besides its mesh: placement, colour and shading.
// Laid out exactly as the instanced vertex attributes read it.
#pragma once

namespace render {

struct ShapeInstance {
    float model[16];  // mesh to world, column-major
    float color[4];
    // y: outline width in pixels (outline pass only); x, z and w are not read.
    float params[4];
};

}  // namespace render
