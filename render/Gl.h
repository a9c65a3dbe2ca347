// The one place the renderer gets OpenGL ES 3.0 from: the system's GLES3 header natively,
// emscripten's for WebGL 2. Code above this header uses only the GLES 3.0 subset.
#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>

namespace render {

// A byte offset into the bound buffer, in the pointer form the attribute calls take.
inline const void* bufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

}  // namespace render
