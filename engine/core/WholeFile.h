// Reading a file whole, through C's stdio: the browser's build links no C++ streams, which
// would weigh a fifth of its download.
#pragma once

#include <optional>
#include <string>

namespace engine {

class WholeFile {
public:
    // The file's bytes, or nothing when it cannot be opened or read to its end.
    static std::optional<std::string> read(const std::string& path);
    // Whether the file can be opened for reading.
    static bool readable(const std::string& path);
};

}  // namespace engine
