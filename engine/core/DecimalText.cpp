// Most numbers of the game's files take the exact short way: at most 15 digits and a power of
// ten up to 22 are both exact doubles, so one multiplication or division rounds correctly. The
// rest start from a close guess and step to the neighbouring double while the text's exact value
// lies past the midpoint between them, comparing in whole numbers of thousands of bits
// (WholeNumber).
#include "engine/core/DecimalText.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/WholeNumber.h"

namespace engine {

namespace {

constexpr double kExactTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactTen = 22;
// A double's midpoints have at most 767 significant digits, so digits past these can only tell
// whether the value lies above the digits kept, which one more digit 1 keeps true.
constexpr std::size_t kDigitsKept = 780;

// The sign of digits x 10^tens - whole x 2^twos.
int compareExactly(const std::string& digits, int tens, std::uint64_t whole, int twos) {
    WholeNumber left = WholeNumber::ofDigits(digits), right(whole);
    if (tens >= 0) left.multiplyByPower(10, tens);
    else
        right.multiplyByPower(10, -tens);
    if (twos >= 0) right.multiplyByTwo(twos);
    else
        left.multiplyByTwo(-twos);
    return WholeNumber::compare(left, right);
}

// The double nearest to digits x 10^tens (positive), ties to the even one, from `guess`.
double nearest(const std::string& digits, int tens, double guess) {
    double value = std::isinf(guess) ? std::numeric_limits<double>::max() : guess;
    for (;;) {
        if (std::isinf(value)) return value;
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        const int field = static_cast<int>(bits >> 52);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
        // value = whole x 2^twos
        const std::uint64_t whole = field ? fraction | (std::uint64_t{1} << 52) : fraction;
        const int twos = field ? field - 1075 : -1074;
        const int above = compareExactly(digits, tens, 2 * whole + 1, twos - 1);
        if (above > 0 || (above == 0 && (whole & 1))) {
            value = std::nextafter(value, std::numeric_limits<double>::infinity());
            continue;
        }
        if (value == 0) return value;
        // Below a power of two the doubles lie twice as close.
        const bool closerBelow = fraction == 0 && field > 1;
        const int below = closerBelow ? compareExactly(digits, tens, 4 * whole - 1, twos - 2)
                                      : compareExactly(digits, tens, 2 * whole - 1, twos - 1);
        if (below < 0 || (below == 0 && (whole & 1))) {
            value = std::nextafter(value, 0.0);
            continue;
        }
        return value;
    }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool DecimalText::read(std::string_view text, double& out) {
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (negative) ++at;
    // The value is digits x 10^tens, the digits without leading zeros.
    std::string digits;
    long long tens = 0;
    bool droppedNonZero = false;
    const std::size_t wholeStart = at;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        if (digits.empty() && text[at] == '0') continue;
        if (digits.size() < kDigitsKept) {
            digits += text[at];
        } else {
            ++tens;
            droppedNonZero = droppedNonZero || text[at] != '0';
        }
    }
    if (at == wholeStart || (text[wholeStart] == '0' && at - wholeStart > 1)) return false;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fractionStart = ++at;
        for (; at < text.size() && isDigit(text[at]); ++at) {
            if (digits.size() >= kDigitsKept) {
                droppedNonZero = droppedNonZero || text[at] != '0';
                continue;
            }
            if (!digits.empty() || text[at] != '0') digits += text[at];
            --tens;
        }
        if (at == fractionStart) return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool down = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        const std::size_t exponentStart = at;
        long long exponent = 0;
        for (; at < text.size() && isDigit(text[at]); ++at)
            exponent = std::min(exponent * 10 + (text[at] - '0'), 1000000LL);
        if (at == exponentStart) return false;
        tens += down ? -exponent : exponent;
    }
    if (at != text.size()) return false;

    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++tens;
    }
    if (droppedNonZero) {
        digits += '1';
        --tens;
    }
    const double sign = negative ? -1.0 : 1.0;
    const long long count = static_cast<long long>(digits.size());
    if (digits.empty() || count + tens < -324) {
        out = sign * 0.0;
        return true;
    }
    if (count - 1 + tens > 308) {
        out = sign * std::numeric_limits<double>::infinity();
        return true;
    }
    const int power = static_cast<int>(tens);
    std::uint64_t leading = 0;
    const std::size_t used = std::min<std::size_t>(digits.size(), 19);
    for (std::size_t i = 0; i < used; ++i) leading = leading * 10 + static_cast<std::uint64_t>(digits[i] - '0');
    if (count <= 15 && power >= -kLargestExactTen && power <= kLargestExactTen) {
        const double exact = static_cast<double>(leading);
        out = sign * (power >= 0 ? exact * kExactTens[power] : exact / kExactTens[-power]);
        return true;
    }
    double guess = static_cast<double>(leading);
    int scale = power + static_cast<int>(digits.size() - used);
    for (; scale > kLargestExactTen; scale -= kLargestExactTen) guess *= kExactTens[kLargestExactTen];
    for (; scale < -kLargestExactTen; scale += kLargestExactTen) guess /= kExactTens[kLargestExactTen];
    guess = scale >= 0 ? guess * kExactTens[scale] : guess / kExactTens[-scale];
    out = sign * nearest(digits, power, guess);
    return true;
}

}  // namespace engine
