// The one compiled copy of stb_truetype, the font rasteriser behind the text atlas.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
