// Grouping the component types by the folder of their header in the source tree the program
// was built from, and writing a page per folder.
#include "app/ReferenceCommand.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>
#include <vector>

#include "app/AssetFolder.h"
#include "engine/scene/FieldReference.h"

#ifndef SKYHOST_SOURCE_DIR
// Without the build's definition the headers are looked for from the current directory; types
// whose header is not found there land on the page "other".
#define SKYHOST_SOURCE_DIR "."
#endif

namespace {

namespace fs = std::filesystem;

// "engine/look" for Shape (engine/look/Shape.h), from the headers of engine/ and game/.
std::map<std::string, std::string> folderOfEachHeader() {
    std::map<std::string, std::string> folders;
    // Headers are keyed by file name without extension, so a type is found only when its header
    // carries its name. For a name in both layers the folder under game wins, being read last.
    for (const char* layer : {"engine", "game"}) {
        std::error_code failed;
        const fs::path root = fs::path(SKYHOST_SOURCE_DIR) / layer;
        // The error code form does not throw on a folder that cannot be opened: the loop is
        // skipped or ends, and the headers found so far still count.
        for (auto it = fs::recursive_directory_iterator(root, failed); !failed && it != fs::end(it);
             it.increment(failed))
            if (it->path().extension() == ".h")
                folders[it->path().stem().string()] =
                    fs::relative(it->path().parent_path(), SKYHOST_SOURCE_DIR).string();
    }
    return folders;
}

bool write(const std::string& path, const std::string& text) {
    // Binary mode keeps line ends as written on every platform, so the pages compare equal byte
    // for byte.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // The flush pushes buffered text out before the test, so a full disk shows here. A file that
    // did not open fails the same test.
    if (out.flush()) return true;
    std::fprintf(stderr, "skyhost: --reference: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int ReferenceCommand::run(AssetFolder& folder, const std::string& directory) {
    std::string error;
    // Read before the folder is made, so a failure here leaves the disk untouched.
    const engine::LayerNames* layers = folder.templates().layerNames(error);
    if (!layers) {
        std::fprintf(stderr, "skyhost: --reference: %s\n", error.c_str());
        return 1;
    }
    std::error_code failed;
    fs::create_directories(directory, failed);
    // The error code is tested, not the return value, which is also false when the folder already
    // exists.
    if (failed) {
        std::fprintf(stderr, "skyhost: --reference: cannot make %s (%s)\n", directory.c_str(),
                     failed.message().c_str());
        return 1;
    }
    const std::map<std::string, std::string> headers = folderOfEachHeader();
    // The map sorts by folder, which fixes the order of the rows in the index.
    std::map<std::string, std::vector<std::string>> pages;  // by folder, types in name order
    for (const std::string& type : folder.registry().typeNames()) {
        auto header = headers.find(type);
        pages[header == headers.end() ? "other" : header->second].push_back(type);
    }
    std::string index =
        "# Field reference\n\n"
        "Every field a scene file or a template may set, by component type, one page per folder of the\n"
        "source that holds the components. Written by `build/app/skyhost --reference assets/reference`\n"
        "from the components' own field lists; `make test` fails while this copy differs.\n\n"
        "A default is the value a field keeps when the file leaves it out, written as a file writes it.\n\n"
        "## An object's own properties\n\n" +
        engine::FieldReference::objectTable(*layers) + "\n## Components\n\n| page | components |\n|---|---|\n";
    for (const auto& [source, types] : pages) {
        std::string file = source;
        // All pages lie flat in one directory, so "engine/look" becomes engine-look.md and its row
        // links to that name.
        for (char& c : file)
            if (c == '/') c = '-';
        file += ".md";
        std::string list;
        for (const std::string& type : types) list += (list.empty() ? "" : ", ") + type;
        index += "| [" + source + "](" + file + ") | " + list + " |\n";
        // The first page that fails ends the run; pages already written stay, and README.md is not
        // touched.
        if (!write(directory + "/" + file,
                   engine::FieldReference::page("Components of " + source + "/", types, folder.registry(), *layers)))
            return 1;
    }
    // Written last, since the loop above adds a row to the index for each page.
    return write(directory + "/README.md", index) ? 0 : 1;
}
