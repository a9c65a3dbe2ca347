// Whole-file reads in blocks, so files of any size and pipes read alike.
#include "engine/core/WholeFile.h"

#include <cstdio>
#include <memory>

namespace engine {

namespace {
struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, CloseFile>;
}  // namespace

std::optional<std::string> WholeFile::read(const std::string& path) {
    OpenFile file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    std::string bytes;
    char block[16384];
    while (std::size_t got = std::fread(block, 1, sizeof block, file.get())) bytes.append(block, got);
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

bool WholeFile::readable(const std::string& path) { return OpenFile(std::fopen(path.c_str(), "rb")) != nullptr; }

}  // namespace engine
