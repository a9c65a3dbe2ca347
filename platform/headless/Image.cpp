// PNG output through stb_image_write, the one compiled copy of it.
#include "platform/headless/Image.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace platform {

bool Image::writePng(const std::string& path, std::string& error) const {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        error = "the image is empty";
        return false;
    }
    const int stride = width * 4;
    // Our rows run bottom first; a negative stride from the last row writes them top first.
    const std::uint8_t* topRow = rgba.data() + static_cast<std::size_t>(height - 1) * stride;
    if (!stbi_write_png(path.c_str(), width, height, 4, topRow, -stride)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace platform
