// What a real window shows on an X display, read back from the display server (as a screenshot
// tool reads it), for the tests that look at the game's own window under a virtual display.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

struct WindowPicture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    // Pixel (x, y) from the top-left corner.
    std::array<int, 3> at(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

// The X id of the visible window titled exactly `title` on `display`, waited for up to ten seconds.
inline std::optional<unsigned long> findWindow(const std::string& display, const std::string& title) {
    std::string command = "DISPLAY=" + display + " timeout 10 xdotool search --sync --onlyvisible --name '^" + title +
                          "$' 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return std::nullopt;
    unsigned long id = 0;
    bool found = std::fscanf(out, "%lu", &id) == 1;
    pclose(out);
    return found ? std::optional<unsigned long>(id) : std::nullopt;
}

// The window's pixels as the display shows them now; nothing when it cannot be read.
inline std::optional<WindowPicture> pictureOfWindow(const std::string& display, unsigned long window) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return std::nullopt;
    std::optional<WindowPicture> picture;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(x, window, &attributes)) {
        XImage* image = XGetImage(x, window, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (image) {
            picture.emplace();
            picture->width = attributes.width;
            picture->height = attributes.height;
            picture->rgb.reserve(static_cast<std::size_t>(attributes.width) * attributes.height * 3);
            auto channel = [](unsigned long pixel, unsigned long mask) {
                int shift = 0;
                while (mask && !(mask & 1)) {
                    mask >>= 1;
                    ++shift;
                }
                return static_cast<unsigned char>(mask ? ((pixel >> shift) & mask) * 255 / mask : 0);
            };
            for (int y = 0; y < attributes.height; ++y)
                for (int px = 0; px < attributes.width; ++px) {
                    unsigned long pixel = XGetPixel(image, px, y);
                    picture->rgb.push_back(channel(pixel, image->red_mask));
                    picture->rgb.push_back(channel(pixel, image->green_mask));
                    picture->rgb.push_back(channel(pixel, image->blue_mask));
                }
            XDestroyImage(image);
        }
    }
    XCloseDisplay(x);
    return picture;
}

}  // namespace testkit
