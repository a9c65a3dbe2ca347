// Whole numbers far beyond 64 bits, for reading and writing decimal numbers exactly: the
// exact value of any double, or of a long decimal text, scaled by powers of two, five and ten.
// Fixed room on the stack, no heap; not a general arbitrary-precision type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

class WholeNumber {
public:
    // Room for 3,840 bits: the decimal reader's largest numbers have 3,680, the writer's 2,550.
    static constexpr std::size_t kWords = 120;

    explicit WholeNumber(std::uint64_t value);
    // The number a text of decimal digits ('0' to '9' only) spells.
    static WholeNumber ofDigits(std::string_view digits);

    void multiply(std::uint32_t factor);
    void add(std::uint32_t value);
    // Multiplies by base^power (power >= 0).
    void multiplyByPower(std::uint32_t base, int power);
    void multiplyByTwo(int power);
    // Divides by `divisor` (not zero), giving the remainder.
    std::uint32_t divide(std::uint32_t divisor);
    bool isZero() const { return size_ == 0; }

    // -1, 0 or 1 as a is less than, equal to or greater than b.
    static int compare(const WholeNumber& a, const WholeNumber& b);

private:
    void push(std::uint32_t word);

    std::uint32_t words_[kWords];  // least significant first
    std::size_t size_ = 0;         // no leading zero words
};

}  // namespace engine
