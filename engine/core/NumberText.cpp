// A double is a whole number times a power of two, so its value is exactly a whole number of
// decimal digits times a power of ten (2^-k = 5^k x 10^-k): those digits are worked out in full,
// then rounded at the place the form asks for and laid out as printf lays them out.
#include "engine/core/NumberText.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/WholeNumber.h"

namespace engine {

namespace {

// Room for the exact digits of any double (767 at most), made nine at a time, and a carry.
constexpr int kRoom = 784;
constexpr std::uint32_t kNineDigits = 1000000000;

// A decimal number: `count` digits from buffer[first], most significant first, the last one worth
// 10^last. No digits is zero.
struct Decimal {
    char buffer[kRoom];
    int first = kRoom;
    int count = 0;
    int last = 0;

    int leading() const { return last + count - 1; }
    // The digit worth 10^power, '0' where there is none.
    char at(int power) const {
        const int index = leading() - power;
        return power < last || index < 0 ? '0' : buffer[first + index];
    }
};

// The exact digits of a finite double above zero.
void readExactly(double value, Decimal& out) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int field = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    std::uint64_t whole = field ? fraction | (std::uint64_t{1} << 52) : fraction;
    int twos = field ? field - 1075 : -1074;
    // Factors of two in `whole` spare as many factors of five.
    if (twos < 0) {
        const int even = std::min(std::countr_zero(whole), -twos);
        whole >>= even;
        twos += even;
    }
    WholeNumber number(whole);
    if (twos >= 0) {
        number.multiplyByTwo(twos);
        out.last = 0;
    } else {
        number.multiplyByPower(5, -twos);
        out.last = twos;
    }
    out.first = kRoom;
    while (!number.isZero()) {
        std::uint32_t chunk = number.divide(kNineDigits);
        for (int i = 0; i < 9; ++i, chunk /= 10) out.buffer[--out.first] = static_cast<char>('0' + chunk % 10);
    }
    while (out.buffer[out.first] == '0') ++out.first;
    out.count = kRoom - out.first;
}

// Keeps the digits worth 10^power and more, the rest rounded off to the nearest, ties to even.
void roundAt(Decimal& number, int power) {
    if (power <= number.last) return;
    const int dropped = power - number.last;
    number.last = power;
    if (dropped > number.count) {
        number.count = 0;
        return;
    }
    const int kept = number.count - dropped;
    const char* cut = number.buffer + number.first + kept;
    bool up = *cut > '5';
    if (*cut == '5') {
        const bool aboveHalf = std::any_of(cut + 1, cut + dropped, [](char c) { return c != '0'; });
        up = aboveHalf || (kept > 0 && (cut[-1] - '0') % 2 == 1);
    }
    number.count = kept;
    if (!up) return;
    int i = number.first + kept - 1;
    for (; i >= number.first && number.buffer[i] == '9'; --i) number.buffer[i] = '0';
    if (i >= number.first) {
        ++number.buffer[i];
    } else {
        number.buffer[--number.first] = '1';
        ++number.count;
    }
}

// The sign, and "inf" or "nan" for those: true when that is the whole text.
bool appendSignOrSpecial(std::string& out, double value) {
    if (std::signbit(value)) out += '-';
    if (std::isfinite(value)) return false;
    out += std::isnan(value) ? "nan" : "inf";
    return true;
}

}  // namespace

void NumberText::appendGeneral(std::string& out, double value, int digits) {
    if (appendSignOrSpecial(out, value)) return;
    Decimal number;
    int exponent = 0;
    if (value != 0) {
        readExactly(std::fabs(value), number);
        roundAt(number, number.leading() - digits + 1);
        exponent = number.leading();
    }
    // Without an exponent from 0.0001 up to the digits asked for, with one beyond.
    const bool plain = exponent >= -4 && exponent < digits;
    const int point = plain ? -1 : exponent - 1;
    bool pointWritten = false;
    for (int power = plain ? std::max(exponent, 0) : exponent; power > exponent - digits; --power) {
        if (power == point) {
            out += '.';
            pointWritten = true;
        }
        out += number.at(power);
    }
    if (pointWritten) {
        while (out.back() == '0') out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    if (plain) return;
    out += exponent < 0 ? "e-" : "e+";
    const int size = std::abs(exponent);
    if (size < 10) out += '0';
    if (size >= 100) out += static_cast<char>('0' + size / 100);
    if (size >= 10) out += static_cast<char>('0' + size / 10 % 10);
    out += static_cast<char>('0' + size % 10);
}

void NumberText::appendFixed(std::string& out, double value, int decimals) {
    if (appendSignOrSpecial(out, value)) return;
    Decimal number;
    if (value != 0) {
        readExactly(std::fabs(value), number);
        roundAt(number, -decimals);
    }
    for (int power = std::max(number.leading(), 0); power >= -decimals; --power) {
        if (power == -1) out += '.';
        out += number.at(power);
    }
}

void NumberText::appendHex(std::string& out, unsigned value, int width, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    char reversed[2 * sizeof value];
    int count = 0;
    do {
        reversed[count++] = digits[value & 15];
        value >>= 4;
    } while (value);
    for (int i = count; i < width; ++i) out += '0';
    while (count) out += reversed[--count];
}

std::string NumberText::general(double value, int digits) {
    std::string text;
    appendGeneral(text, value, digits);
    return text;
}

std::string NumberText::fixed(double value, int decimals) {
    std::string text;
    appendFixed(text, value, decimals);
    return text;
}

}  // namespace engine
