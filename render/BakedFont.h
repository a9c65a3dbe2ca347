// The game's font atlas as the desktop build baked it (see app/font_bake.cpp), in the form
// FontAtlas::serialised gives; empty when the font could not be baked then.
#pragma once

#include <cstddef>
#include <cstdint>

namespace render {

extern const std::uint8_t kBakedFont[];
extern const std::size_t kBakedFontSize;

}  // namespace render
