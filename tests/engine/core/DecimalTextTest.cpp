// Decimal texts read into doubles: the same double, bit for bit, as the C library's strtod
// gives, for the edges of the doubles' range, halfway cases, long texts and many numbers of
// every size; texts that are not numbers are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "engine/core/DecimalText.h"

using engine::DecimalText;

namespace {

void expectAsStrtod(const std::string& text) {
    double read = 1234.5;
    ASSERT_TRUE(DecimalText::read(text, read)) << text;
    const double expected = std::strtod(text.c_str(), nullptr);
    EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << text << ": " << read << " instead of " << expected;
}

}  // namespace

TEST(DecimalTextTest, ReadsEdgesAndHalfwayCasesAsStrtod) {
    const char* texts[] = {
        "0",
        "-0",
        "0.0",
        "1",
        "-1",
        "12.5",
        "0.35",
        "-1.2e-3",
        "1E+2",
        "0.1",
        "0.3",
        "8.9255e-18",
        "1e22",
        "1e23",
        // Halfway between two doubles: ties go to the even one.
        "9007199254740993",
        "9007199254740995",
        "9007199254740992.5",
        "1.00000000000000011102230246251565404236316680908203125",
        // The smallest subnormal, the halfway point below it and the largest double.
        "5e-324",
        "4.9406564584124654e-324",
        "2.4703282292062327e-324",
        "2.4703282292062328e-324",
        "1e-330",
        "2.2250738585072011e-308",
        "2.2250738585072014e-308",
        "1.7976931348623157e308",
        "1.7976931348623158e308",
        "1.7976931348623159e308",
        "1e309",
        "-1e400",
        "1e-1000000000000",
        "1e1000000000000",
        "123456789012345678901234567890",
        "0.000000000000000000000000000000000000000000001e-280",
    };
    for (const char* text : texts) expectAsStrtod(text);
    // Longer than any double's midpoint: the digits past the kept ones still decide.
    expectAsStrtod("9007199254740992." + std::string(900, '0') + "1");
    expectAsStrtod("9007199254740993" + std::string(900, '0') + "e-900");
    expectAsStrtod("2." + std::string(1200, '9') + "e-308");
}

TEST(DecimalTextTest, ReadsNumbersOfEverySizeAsStrtod) {
    std::mt19937_64 random(16);
    char text[64];
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        std::snprintf(text, sizeof text, "%.*e", 1 + static_cast<int>(random() % 17), value);
        expectAsStrtod(text);
        std::snprintf(text, sizeof text, "%.*g", 1 + static_cast<int>(random() % 17), value);
        expectAsStrtod(text);
        // As designers write them.
        std::snprintf(text, sizeof text, "-%llu.%0*llu", static_cast<unsigned long long>(random() % 100000),
                      1 + static_cast<int>(random() % 6), static_cast<unsigned long long>(random() % 1000000));
        expectAsStrtod(text + (i % 2));
    }
}

TEST(DecimalTextTest, RefusesWhatIsNotANumberAndLeavesTheValue) {
    for (const char* text :
         {"", "-", "+1", ".5", "1.", "01", "-01", "1e", "1e+", "0x10", "1.5f", " 1", "1 ", "inf", "nan", "1..2"}) {
        double value = 7;
        EXPECT_FALSE(DecimalText::read(text, value)) << text;
        EXPECT_EQ(value, 7) << text;
    }
}
