// The asset copy lives under the system's temporary folder and is removed when the run ends.
#include "fuzz/AssetCopy.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Assets.h"

AssetCopy::AssetCopy() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skyhost-fuzz-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so pattern names the real folder from
    // here on.
    if (!::mkdtemp(pattern.data())) std::abort();
    root_ = pattern + "/assets";
    std::filesystem::copy(SKYHOST_SOURCE_DIR "/assets", root_, std::filesystem::copy_options::recursive);
    engine::Assets::setRoot(root_);
}

AssetCopy::~AssetCopy() {
    std::error_code ignored;
    // Removes the parent, so whatever lies beside the assets goes too. The error code keeps the
    // destructor from throwing.
    std::filesystem::remove_all(std::filesystem::path(root_).parent_path(), ignored);
}

void AssetCopy::write(std::string_view relativePath, std::string_view contents) const {
    // The temporary stream closes at the end of the statement, so the file is complete when write
    // returns.
    std::ofstream(std::filesystem::path(root_) / relativePath, std::ios::binary | std::ios::trunc)
        .write(contents.data(), static_cast<std::streamsize>(contents.size()));
}
