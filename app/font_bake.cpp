// font_bake: run by the build, not by players. Bakes the game's font into its distance-field
// atlas and writes it as a C++ source file, so the desktop program starts without baking.
// Usage: font_bake FONT.ttf OUT.cpp. A font that cannot be read gives an empty atlas, and the
// program then bakes at start as before (and says so when that fails too).
#include <cstdio>
#include <fstream>
#include <string>

#include "render/FontAtlas.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: font_bake FONT.ttf OUT.cpp\n");
        return 2;
    }
    auto atlas = render::FontAtlas::fromFile(argv[1]);
    std::vector<std::uint8_t> bytes = atlas ? atlas->serialised() : std::vector<std::uint8_t>{};
    if (!atlas) std::fprintf(stderr, "font_bake: %s cannot be baked; the program will try at start\n", argv[1]);

    std::string text = "// Made by font_bake from " + std::string(argv[1]) + " when the program was built; not edited.\n";
    text += "#include \"render/BakedFont.h\"\n\nnamespace render {\n\nconst std::uint8_t kBakedFont[] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 24 == 0) text += "\n   ";
        text += " " + std::to_string(bytes[i]) + ",";
    }
    if (bytes.empty()) text += "0";
    text += "\n};\nconst std::size_t kBakedFontSize = " + std::to_string(bytes.size()) + ";\n\n}  // namespace render\n";

    std::string temporary = std::string(argv[2]) + ".tmp";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out || std::rename(temporary.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "font_bake: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
