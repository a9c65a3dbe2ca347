// mkdtemp for a name nobody else holds; std::filesystem to clear it away.
#include "app/ScratchFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

std::optional<ScratchFolder> ScratchFolder::make(std::string& error) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "skyhost-replay-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp writes the chosen name over the trailing XXXXXX in place, so it needs a writable,
    // null-terminated buffer rather than the string itself.
    if (!mkdtemp(name.data())) {
        error = "cannot make a folder for the replay in " + base.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return ScratchFolder(name.data());
}

ScratchFolder::~ScratchFolder() {
    // A moved-from object has an empty path and owns no folder.
    if (path_.empty()) return;
    std::error_code ec;
    // The error_code overload reports failure without throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}
