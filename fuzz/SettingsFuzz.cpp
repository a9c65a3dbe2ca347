// Fuzz target: the stored settings reader. Whatever settings.json holds, the settings start
// (from the file or from defaults) without a crash, and a damaged file is moved out of the way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/settings/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "skyhost-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    std::string file = folder + "/" + engine::Settings::kFileName;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        engine::Settings settings(folder);
        settings.get("Level", 1);
        settings.has("FTUE1");
    }
    // Read or set aside, never lost: the file is where it was or kept as the .corrupt copy.
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored) && !std::filesystem::exists(file + ".corrupt", ignored)) std::abort();
    std::filesystem::remove(file + ".corrupt", ignored);
    return 0;
}
