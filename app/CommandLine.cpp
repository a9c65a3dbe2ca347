// Parsing of the skyhost command line, with a message naming the argument that is wrong.
#include "app/CommandLine.h"

#include <cerrno>
#include <cstdlib>

namespace {

// Turns the argument list into a CommandLine in one pass from left to right, then checks the
// options that depend on each other. Numbers go through two gates: isDecimal settles the spelling,
// then the C reader converts and toInt or toNumber checks the range. The first mistake ends
// parsing with false and a message, and whatever was already stored in the result stays there. The
// result is not reset at the start, so the caller passes a fresh one; a repeated option keeps its
// last value.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Plain decimal numbers only: 12, -3, 0.25, .5, 1e-3 when `fraction`, 12 and -3 otherwise. The C
// readers would also take spaces before, a plus sign, hexadecimal (0x1p-4), "inf" and "nan".
bool isDecimal(const std::string& s, bool fraction) {
    // s[0] needs no length check: on an empty string it is the terminator, which is no minus.
    // digits counts both sides of the point, so ".5" and "5." pass while "-" and "." do not.
    std::size_t i = s[0] == '-' ? 1 : 0, digits = 0;
    for (; i < s.size() && isDigit(s[i]); ++i) ++digits;
    if (!fraction) return digits > 0 && i == s.size();
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && isDigit(s[i]); ++i) ++digits;
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // The sign is optional but a digit must follow: "1e-3" leaves i past the 3, while "1e" and
        // "1e-" leave i equal to exponent and are refused.
        if (++i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
        std::size_t exponent = i;
        while (i < s.size() && isDigit(s[i])) ++i;
        if (i == exponent) return false;
    }
    // Anything left over is refused, so "12px" stops at i = 2 of 4 and fails.
    return i == s.size();
}

// out is written only on success, and both ends of the range are allowed.
bool toInt(const std::string& s, long long min, long long max, long long& out) {
    if (s.empty() || !isDecimal(s, false)) return false;
    char* end = nullptr;
    // strtoll reports overflow through errno and never clears it, so an old error would otherwise
    // refuse a good number.
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < min || v > max) return false;
    out = v;
    return true;
}

bool toNumber(const std::string& s, double min, double max, double& out) {
    if (s.empty() || !isDecimal(s, true)) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || *end != '\0' || !(v >= min && v <= max)) return false;
    out = v;
    return true;
}

}  // namespace

const char* CommandLine::usage() {
    return "usage: skyhost [--headless] [--fullscreen] [--data-dir DIR] [--assets DIR] [--seed N]\n"
           "               [--step SECONDS] [--level L] [--max-seconds S] [--levels N]\n"
           "               [--trace FILE|-] [--script FILE] [--record FILE] [--autoplay win|lose]\n"
           "               [--screenshot FILE.png --at T] [--size WxH] [--samples 0|2|4]\n"
           "               [--report-fps]\n"
           "       skyhost --check | --dump-scene NAME|PATH | --schema DIR | --reference DIR  [--assets DIR]";
}

bool CommandLine::parse(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The reference stays on the option's name after value() moves i, so messages name the
        // option and not its value.
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // Stepping i here keeps the loop from reading the value as an option of its own. Its
            // look is not checked, which lets "-" through for --trace.
            v = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        double d = 0;
        if (a == "--headless") out.headless = true;
        else if (a == "--fullscreen")
            out.fullscreen = true;
        else if (a == "--help" || a == "-h")
            out.help = true;
        else if (a == "--report-fps")
            out.reportFps = true;
        else if (a == "--check")
            out.check = true;
        else if (a == "--dump-scene") {
            if (!value(v)) return false;
            out.dumpScene = v;
        } else if (a == "--schema") {
            if (!value(v)) return false;
            out.schemaDir = v;
        } else if (a == "--reference") {
            if (!value(v)) return false;
            out.referenceDir = v;
        } else if (a == "--data-dir") {
            if (!value(v)) return false;
            out.dataDir = v;
        } else if (a == "--assets") {
            if (!value(v)) return false;
            out.assetsDir = v;
        } else if (a == "--trace") {
            if (!value(v)) return false;
            out.trace = v;
        } else if (a == "--script") {
            if (!value(v)) return false;
            out.script = v;
        } else if (a == "--record") {
            if (!value(v)) return false;
            out.record = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            out.screenshot = v;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // toInt works in long long, so the largest seed is INT64_MAX although the field is
            // unsigned; the lower bound of 0 makes the cast to unsigned exact.
            if (!toInt(v, 0, INT64_MAX, n)) {
                error = "--seed takes a whole number of 0 or more, not '" + v + "'";
                return false;
            }
            out.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--step") {
            if (!value(v)) return false;
            if (!toNumber(v, 1e-4, 1.0, d)) {
                error = "--step takes seconds between 0.0001 and 1, not '" + v + "'";
                return false;
            }
            out.step = static_cast<float>(d);
            out.stepGiven = true;
        } else if (a == "--level") {
            if (!value(v)) return false;
            if (!toInt(v, 1, 1000000000, n)) {
                error = "--level takes a level number of 1 or more, not '" + v + "'";
                return false;
            }
            out.level = static_cast<int>(n);
        } else if (a == "--max-seconds") {
            if (!value(v)) return false;
            if (!toNumber(v, 0, 1e7, d)) {
                error = "--max-seconds takes seconds of 0 or more, not '" + v + "'";
                return false;
            }
            out.maxSeconds = d;
        } else if (a == "--at") {
            if (!value(v)) return false;
            if (!toNumber(v, 0, 1e7, d)) {
                error = "--at takes seconds of 0 or more, not '" + v + "'";
                return false;
            }
            out.screenshotAt = d;
        } else if (a == "--levels") {
            if (!value(v)) return false;
            if (!toInt(v, 1, 1000000, n)) {
                error = "--levels takes a count of 1 or more, not '" + v + "'";
                return false;
            }
            out.levels = static_cast<int>(n);
        } else if (a == "--autoplay") {
            if (!value(v)) return false;
            if (v != "win" && v != "lose") {
                error = "--autoplay takes win or lose, not '" + v + "'";
                return false;
            }
            out.autoplay = v;
        } else if (a == "--samples") {
            if (!value(v)) return false;
            if (v != "0" && v != "2" && v != "4") {
                error = "--samples takes 0, 2 or 4, not '" + v + "'";
                return false;
            }
            // The test above left a single digit, so '4' - '0' gives 4.
            out.samples = v[0] - '0';
        } else if (a == "--size") {
            if (!value(v)) return false;
            auto x = v.find('x');
            long long w = 0, h = 0;
            // Cut at the first x: "540x960" gives 540 and 960. "540x960x2" leaves "960x2" and
            // "x960" leaves an empty width, and toInt refuses both. The npos test must come first,
            // or a plain "540" would be taken whole for both sides.
            if (x == std::string::npos || !toInt(v.substr(0, x), 16, 8192, w) || !toInt(v.substr(x + 1), 16, 8192, h)) {
                error = "--size takes WIDTHxHEIGHT in pixels (16 to 8192), not '" + v + "'";
                return false;
            }
            out.width = static_cast<int>(w);
            out.height = static_cast<int>(h);
            out.sizeGiven = true;
        } else {
            error = "unknown argument '" + a + "'";
            return false;
        }
    }
    // These checks wait until the loop is done so that the order of the options does not matter.
    if (out.reportFps && out.headless) {
        error = "--report-fps measures the window; it does not go with --headless";
        return false;
    }
    // Each term counts as 0 or 1: --check with --schema adds up to 2 and is refused.
    if (out.check + out.dumpScene.has_value() + out.schemaDir.has_value() + out.referenceDir.has_value() > 1) {
        error = "--check, --dump-scene, --schema and --reference are separate commands; give one";
        return false;
    }
    if (out.screenshot && !out.screenshotAt) {
        error = "--screenshot needs --at T, the game time to take it at";
        return false;
    }
    return true;
}
