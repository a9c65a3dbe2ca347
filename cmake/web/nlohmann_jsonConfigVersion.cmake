# The version check of nlohmann-json for the browser build is Debian's package's own: it only
# compares versions and adds no paths.
include("/usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake")
