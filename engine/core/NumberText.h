// Numbers written as text, character for character as C's printf writes them in the forms the
// game uses ("%.6g", "%.3f", "%04x"), without the C library's printf, which the browser would
// download. Rounds the exact binary value, ties to even. Not for locales or other flags.
#pragma once

#include <string>

namespace engine {

class NumberText {
public:
    // As "%.<digits>g" (digits 1 to 17): 0.25, 1e-05, 1.5e+20.
    static void appendGeneral(std::string& out, double value, int digits);
    // As "%.<decimals>f": 3.142, 1e20 as 100000000000000000000.000.
    static void appendFixed(std::string& out, double value, int decimals);
    // As "%0<width>x", or "%0<width>X" with `upperCase`.
    static void appendHex(std::string& out, unsigned value, int width, bool upperCase = false);

    static std::string general(double value, int digits);
    // Six decimals by default, as std::to_string writes a float or double.
    static std::string fixed(double value, int decimals = 6);
};

}  // namespace engine
