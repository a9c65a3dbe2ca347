// Reading JSON data files without exceptions: a parse error becomes a message with its line and
// column, a file that cannot be read says so. Shared by every reader of JSON data in the
// engine. Not for writing JSON (see JsonFieldWriter).
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/JsonValue.h"

namespace engine {

class JsonText {
public:
    // Lists and objects deeper than this are refused: no data file needs a tenth of it, and
    // every reader may walk a value recursively.
    static constexpr int kMaxNesting = 200;

    // Parses `text` into `out`; on failure `error` reads "line 3, column 5: <what went wrong>".
    static bool parse(std::string_view text, JsonValue& out, std::string& error);
    // Reads and parses a file of the asset folder; errors start with the file's relative path.
    static bool readAsset(std::string_view relativePath, JsonValue& out, std::string& error);
    // The value as an int when it is a whole number that fits in one.
    static bool wholeNumber(const JsonValue& value, int& out);
    // A value as it would appear in the file, cut short, for messages: `got "four"`. Only the
    // shown part is ever written out, however large the value.
    static std::string brief(const JsonValue& value);
};

}  // namespace engine
