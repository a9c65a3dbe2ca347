// Horizontal and vertical placement of a text run in its box, shared by world and screen text.
#pragma once

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

}  // namespace engine
