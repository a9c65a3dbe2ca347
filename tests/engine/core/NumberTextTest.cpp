// Numbers written as text: the very characters the C library's snprintf writes, for the edges
// of the doubles' range, halfway cases, carries into a new digit and many random doubles and
// floats, at every precision the game writes with.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/core/NumberText.h"

using engine::NumberText;

namespace {

std::string printed(const char* form, int precision, double value) {
    char text[400];
    std::snprintf(text, sizeof text, form, precision, value);
    return text;
}

void expectGeneralAsPrintf(double value, int digits) {
    EXPECT_EQ(NumberText::general(value, digits), printed("%.*g", digits, value)) << "%." << digits << "g";
}

void expectFixedAsPrintf(double value, int decimals) {
    EXPECT_EQ(NumberText::fixed(value, decimals), printed("%.*f", decimals, value)) << "%." << decimals << "f";
}

void expectEveryFormAsPrintf(double value) {
    for (int digits = 1; digits <= 17; ++digits) expectGeneralAsPrintf(value, digits);
    for (int decimals = 0; decimals <= 6; ++decimals) expectFixedAsPrintf(value, decimals);
}

double ofBits(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

TEST(NumberTextTest, WritesEdgesAndHalfwayCasesAsPrintf) {
    const double values[] = {
        0.0,
        -0.0,
        1,
        -1,
        0.5,
        1.5,
        2.5,
        9.5,
        0.125,
        0.375,
        -2.5,
        // Where %g turns to an exponent, and back.
        0.0001,
        0.00001,
        0.000123456,
        1e16,
        1e17,
        123456,
        1234567,
        99999.95,
        1e15 + 0.3,
        1e21,
        1.5e20,
        // Rounding that carries into a new digit, on both sides of the point.
        9.9999,
        99.995,
        0.99999999,
        9.5e-5,
        999999.5,
        0.0009999996,
        9999999999999999.0,
        0.95,
        0.05,
        // Ties of the decimal value, and the doubles beside them.
        0.0625,
        1.0625,
        2.675,
        1.005,
        5e-7,
        2.5e-6,
        0.4999999999999999,
        4503599627370496.5,
        4503599627370497.5,
        // The range: the smallest subnormal, the largest subnormal, the smallest normal, the largest.
        ofBits(1),
        ofBits(0x000fffffffffffff),
        DBL_MIN,
        DBL_MAX,
        -DBL_MAX,
        DBL_EPSILON,
        FLT_MAX,
        FLT_MIN,
        // Times of a run at 1/60 s a frame, and a float step.
        1.0 / 60,
        122.0 / 60,
        3599.9833333333331,
        static_cast<double>(1.0f / 60),
        static_cast<double>(0.1f),
        1.0 / 3,
        2.0 / 3,
        3.14159265358979,
        -273.15,
        1e-300,
        1e300,
        123456789012345678.0,
    };
    for (double value : values) {
        SCOPED_TRACE(printed("%.17g", 17, value));
        expectEveryFormAsPrintf(value);
        expectEveryFormAsPrintf(-value);
    }
}

TEST(NumberTextTest, WritesInfinityAndNotANumberAsPrintf) {
    for (double value : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()}) {
        expectGeneralAsPrintf(value, 6);
        expectFixedAsPrintf(value, 3);
    }
}

TEST(NumberTextTest, WritesRandomDoublesAndFloatsAsPrintf) {
    std::mt19937_64 random(16);
    // Of every size the doubles have: any bits that make a finite number, at one precision of each form.
    for (int i = 0; i < 20000; ++i) {
        const double value = ofBits(random());
        if (!std::isfinite(value)) continue;
        expectGeneralAsPrintf(value, 1 + static_cast<int>(random() % 17));
        expectFixedAsPrintf(value, static_cast<int>(random() % 7));
    }
    // Of the sizes a game's numbers have, as doubles and as floats, at every precision.
    std::uniform_real_distribution<double> mantissa(1, 10);
    std::uniform_int_distribution<int> exponent(-8, 12);
    for (int i = 0; i < 8000; ++i) {
        const double value = (i % 2 ? 1 : -1) * mantissa(random) * std::pow(10.0, exponent(random));
        expectEveryFormAsPrintf(i % 4 < 2 ? value : static_cast<double>(static_cast<float>(value)));
    }
    // Short decimals, many of them halfway at the precision asked for.
    for (int i = 0; i < 8000; ++i) {
        const double value = static_cast<double>(random() % 2000001) /
                             std::pow(10.0, 1 + static_cast<int>(random() % 7));
        expectEveryFormAsPrintf(value);
    }
}

TEST(NumberTextTest, WritesHexadecimalAsPrintf) {
    for (unsigned value : {0u, 1u, 0x1fu, 0xabu, 0xffffu, 0x12345u, 0xffffffffu}) {
        char text[16];
        std::snprintf(text, sizeof text, "%04x", value);
        std::string lower;
        NumberText::appendHex(lower, value, 4);
        EXPECT_EQ(lower, text);
        std::snprintf(text, sizeof text, "%02X", value);
        std::string upper;
        NumberText::appendHex(upper, value, 2, true);
        EXPECT_EQ(upper, text);
    }
}

TEST(NumberTextTest, AppendsAfterWhatIsThereAndLeavesItAlone) {
    std::string text = "t=10";
    NumberText::appendGeneral(text, 0.0, 6);
    text += " x=1.0";
    NumberText::appendGeneral(text, 100, 6);
    text += " y=";
    NumberText::appendFixed(text, 1.0 / 3, 3);
    EXPECT_EQ(text, "t=100 x=1.0100 y=0.333");
}
