# What the browser build does differently before any target is made: third-party headers from
# Debian's packages come through a folder of links (the whole system include folder would shadow
# emscripten's libc headers), and nlohmann-json is found there instead of in the system.
set(SKYHOST_WEB_INCLUDE "${CMAKE_BINARY_DIR}/third-party-include")
file(MAKE_DIRECTORY "${SKYHOST_WEB_INCLUDE}")
foreach(package IN ITEMS nlohmann stb)
  if(NOT IS_DIRECTORY "/usr/include/${package}")
    message(FATAL_ERROR "/usr/include/${package} is missing (Debian packages nlohmann-json3-dev, libstb-dev; make deps)")
  endif()
  file(CREATE_LINK "/usr/include/${package}" "${SKYHOST_WEB_INCLUDE}/${package}" SYMBOLIC)
endforeach()
include_directories(SYSTEM "${SKYHOST_WEB_INCLUDE}")
# A player downloads the game again with every new build, so the browser's build is made small:
# the smallest code (-Oz, after the build type's own level), optimised across the whole program
# when it is linked, with emscripten's small allocator. emcc's -Oz would also stop the compiler
# inlining anything not marked inline, which leaves every small accessor of the standard library
# a call of its own: inlining them as clang's -Oz judges makes the WebAssembly a sixteenth smaller.
add_compile_options(-Oz -sINLINING_LIMIT=0 -flto)
# The page catches no C++ exception (an uncaught one ends the game either way), so none is built:
# the standard library's own faults then stop the game where they happen.
add_compile_options(-fno-exceptions)
add_link_options(-Oz -flto -sMALLOC=emmalloc)
# binaryen's size passes find more to fold once they have run once, so they run twice at the link
# and once more on the site's WebAssembly (platform/web), after emscripten has dropped what the
# page's script does not call.
add_link_options(-sBINARYEN_EXTRA_PASSES=-Oz)
# engine/flow/Coroutine.h takes the experimental coroutines on purpose: libc++ 13 has no other.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The closure compiler that minifies the site's script: npm's, of emscripten's own time, installed
# with the browser tests' packages (tests/web/package.json; make deps).
set(SKYHOST_CLOSURE_COMPILER "${PROJECT_SOURCE_DIR}/tests/web/node_modules/.bin/google-closure-compiler"
    CACHE FILEPATH "The closure compiler emcc minifies the site's script with")
if(NOT EXISTS "${SKYHOST_CLOSURE_COMPILER}")
  message(FATAL_ERROR "${SKYHOST_CLOSURE_COMPILER} is missing (npm package google-closure-compiler in tests/web; make deps)")
endif()
list(APPEND CMAKE_CXX_LINKER_LAUNCHER "EM_CLOSURE_COMPILER=${SKYHOST_CLOSURE_COMPILER}")
set(nlohmann_json_DIR "${CMAKE_CURRENT_LIST_DIR}/web" CACHE PATH "nlohmann-json through the web build's links" FORCE)

# The font is a file of the build machine; the build bakes its atlas for the page to pack.
find_file(SKYHOST_FONT_FILE Quicksand-Bold.ttf PATHS /usr/share/fonts/truetype/quicksand
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
