# nlohmann-json for the browser build: header-only, reached through the folder of links that
# cmake/WebBuild.cmake makes, so the target adds no include folder of its own.
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
endif()
