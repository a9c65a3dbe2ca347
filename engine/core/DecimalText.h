// Decimal numbers as text ("-12.5e-3") read into the nearest double, rounded as the C library's
// strtod rounds (to nearest, ties to even), without it: its 128-bit arithmetic would be a
// twentieth of the browser's download. Not for locales, hexadecimal, "inf" or "nan".
#pragma once

#include <string_view>

namespace engine {

class DecimalText {
public:
    // Reads a whole number text of JSON's grammar (-?digits[.digits][(e|E)[+-]digits]) into
    // `out`; beyond the doubles' range it is infinite, below it zero, each with its sign. False
    // (and `out` untouched) when `text` is not such a number.
    static bool read(std::string_view text, double& out);
};

}  // namespace engine
