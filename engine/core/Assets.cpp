// Asset folder lookup with paths confined to the folder.
#include "engine/core/Assets.h"

#include <algorithm>

#include "engine/core/WholeFile.h"

namespace engine {

namespace {
// Kept inside a function, so the string exists by the first call even if that comes from another
// file's static initialiser.
std::string& rootFolder() {
    static std::string folder = "assets";
    return folder;
}
std::vector<std::string>& laterFiles() {
    static std::vector<std::string> files;
    return files;
}
}  // namespace

void Assets::setRoot(std::string folder) { rootFolder() = std::move(folder); }
const std::string& Assets::root() { return rootFolder(); }

std::optional<std::string> Assets::resolve(std::string_view relative) {
    // A backslash is refused wherever it stands: it separates folders on Windows, and the walk
    // below splits only at '/'.
    if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string_view::npos)
        return std::nullopt;
    std::string_view rest = relative;
    // Checks one part at a time, so "a/../b" is refused at its second part while "a..b/c" passes:
    // only a part that is exactly ".." counts.
    while (!rest.empty()) {
        auto slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        if (part == "..") return std::nullopt;
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return rootFolder() + "/" + std::string(relative);
}

std::optional<std::string> Assets::read(std::string_view relative) {
    auto path = resolve(relative);
    if (!path) return std::nullopt;
    return WholeFile::read(*path);
}

void Assets::expectLater(std::vector<std::string> relativePaths) { laterFiles() = std::move(relativePaths); }

bool Assets::arriving(std::string_view relative) {
    // Compares the text exactly as listed; "./a.json" does not match "a.json".
    const std::vector<std::string>& files = laterFiles();
    return std::find(files.begin(), files.end(), relative) != files.end();
}

void Assets::laterFilesArrived() { laterFiles().clear(); }

}  // namespace engine
