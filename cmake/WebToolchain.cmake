# The browser build's toolchain: Debian's emscripten, with node told where Debian keeps the
# JavaScript modules its optimiser loads. `make web` passes this as CMAKE_TOOLCHAIN_FILE.
set(SKYHOST_EMSCRIPTEN_ROOT "/usr/share/emscripten" CACHE PATH "Where emscripten is installed")
set(SKYHOST_NODE_MODULES "/usr/share/nodejs" CACHE PATH "Debian's folder of node modules (acorn)")
if(NOT EXISTS "${SKYHOST_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
  message(FATAL_ERROR "emscripten is not installed in ${SKYHOST_EMSCRIPTEN_ROOT} (Debian package emscripten; make deps)")
endif()

set(ENV{NODE_PATH} "${SKYHOST_NODE_MODULES}")
# Linking runs the optimiser, in builds long after configuring.
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND}" -E env "NODE_PATH=${SKYHOST_NODE_MODULES}")
include("${SKYHOST_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
