// font_bake: run by the build, not by players. Bakes the game's font into its distance-field
// atlas, so the programs start without baking: as a C++ source file for the desktop program, or
// as the atlas's bytes for the web page's package.
// Usage: font_bake FONT.ttf OUT.cpp|OUT.atlas. A font that cannot be read gives an empty atlas,
// and the desktop program then bakes at start as before (and says so when that fails too); the
// web page cannot, so there it is an error.
#include <cstdio>
#include <string>

#include "render/FontAtlas.h"

namespace {

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string sourceFile(const std::vector<std::uint8_t>& bytes, const std::string& font) {
    std::string text = "// Made by font_bake from " + font + " when the program was built; not edited.\n";
    text += "#include \"render/BakedFont.h\"\n\nnamespace render {\n\nconst std::uint8_t kBakedFont[] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 24 == 0) text += "\n   ";
        text += " " + std::to_string(bytes[i]) + ",";
    }
    if (bytes.empty()) text += "0";
    text += "\n};\nconst std::size_t kBakedFontSize = " + std::to_string(bytes.size()) +
            ";\n\n}  // namespace render\n";
    return text;
}

// Written beside the target and renamed over it, so a stopped build leaves no half file.
bool writeFile(const std::string& path, const std::string& text) {
    std::string temporary = path + ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) return false;
    bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    written = std::fclose(out) == 0 && written;
    return written && std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || !(endsWith(argv[2], ".cpp") || endsWith(argv[2], ".atlas"))) {
        std::fprintf(stderr, "usage: font_bake FONT.ttf OUT.cpp|OUT.atlas\n");
        return 2;
    }
    std::string out = argv[2];
    bool source = endsWith(out, ".cpp");
    auto atlas = render::FontAtlas::fromFile(argv[1]);
    if (!atlas && !source) {
        std::fprintf(stderr, "font_bake: %s cannot be baked\n", argv[1]);
        return 1;
    }
    std::vector<std::uint8_t> bytes = atlas ? atlas->serialised() : std::vector<std::uint8_t>{};
    if (!atlas) std::fprintf(stderr, "font_bake: %s cannot be baked; the program will try at start\n", argv[1]);

    std::string text = source ? sourceFile(bytes, argv[1]) : std::string(bytes.begin(), bytes.end());
    if (!writeFile(out, text)) {
        std::fprintf(stderr, "font_bake: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
