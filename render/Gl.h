// The one place the renderer gets OpenGL ES 3.0 from: the system's GLES3 header natively,
// emscripten's for WebGL 2. Code above this header uses only the GLES 3.0 subset.
#pragma once

#include <GLES3/gl3.h>
