// Pixels read back from a frame: RGBA bytes, rows bottom first, so pixel (x, y) is the
// screen point (x, y) of the engine (origin bottom-left, y up). Written out as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Rgba at(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Writes a PNG (top row first, as image files expect). On failure `error` says why.
    bool writePng(const std::string& path, std::string& error) const;
};

}  // namespace platform
