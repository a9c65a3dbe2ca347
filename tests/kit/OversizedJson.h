// JSON texts too deep or too long for a data file, built as text (a JSON library would need to
// walk them recursively), for the tests of the loaders' bounds.
#pragma once

#include <string>

namespace testkit {

// Objects named A, each the only child of the one before, `levels` deep.
inline std::string childChain(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"name": "A", "children": [)";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
}

// An empty list inside a list, `levels` deep: [[[]]].
inline std::string nestedLists(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// [0, 1, 2, ..., count - 1]
inline std::string numberList(int count) {
    std::string text = "[0";
    for (int i = 1; i < count; ++i) text += ", " + std::to_string(i);
    return text + "]";
}

}  // namespace testkit
