// Schoolbook arithmetic on 32-bit words: each operation is one pass over the number, which is
// all the decimal reader and writer ask for (they multiply and divide by single words only).
#include "engine/core/WholeNumber.h"

#include <cassert>
#include <cstring>
#include <limits>

namespace engine {

// Low word first: 0x100000002 becomes the words 2, 1. Zero pushes nothing, which is why an empty
// number means zero.
WholeNumber::WholeNumber(std::uint64_t value) {
    for (; value; value >>= 32) push(static_cast<std::uint32_t>(value));
}

WholeNumber WholeNumber::ofDigits(std::string_view digits) {
    WholeNumber number(0);
    // Nine digits at a time, because 10^9 still fits in 32 bits and 10^10 does not.
    // "1234567890123" is read as 123456789, then multiplied by 10^4 and increased by 123.
    for (std::size_t at = 0; at < digits.size(); at += 9) {
        std::uint32_t chunk = 0, scale = 1;
        for (std::size_t i = at; i < digits.size() && i < at + 9; ++i) {
            chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i] - '0');
            scale *= 10;
        }
        number.multiply(scale);
        number.add(chunk);
    }
    return number;
}

void WholeNumber::multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < size_; ++i) {
        // Cannot overflow: the largest product of two words plus the largest carry is still below
        // 2^64.
        const std::uint64_t product = static_cast<std::uint64_t>(words_[i]) * factor + carry;
        words_[i] = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry) push(static_cast<std::uint32_t>(carry));
}

// The value enters as the first carry. On an empty number it becomes the single word, and adding 0
// leaves the number empty.
void WholeNumber::add(std::uint32_t value) {
    std::uint64_t carry = value;
    for (std::size_t i = 0; i < size_ && carry; ++i) {
        const std::uint64_t sum = words_[i] + carry;
        words_[i] = static_cast<std::uint32_t>(sum);
        carry = sum >> 32;
    }
    if (carry) push(static_cast<std::uint32_t>(carry));
}

// As few passes as the word allows: base^k for the largest k that fits in 32 bits at a time.
void WholeNumber::multiplyByPower(std::uint32_t base, int power) {
    std::uint32_t chunk = 1;
    for (; power > 0; --power) {
        // Tested before multiplying, so the chunk never overflows. For 5^30 the passes multiply by
        // 5^13, 5^13 and 5^4: three instead of thirty.
        if (chunk > std::numeric_limits<std::uint32_t>::max() / base) {
            multiply(chunk);
            chunk = 1;
        }
        chunk *= base;
    }
    if (chunk != 1) multiply(chunk);
}

void WholeNumber::multiplyByTwo(int power) {
    // Shifting zero would put zero words into a number that must have none at its top.
    if (size_ == 0) return;
    const int bits = power % 32;
    // A power of 70 shifts by 6 bits here and by two whole words below. With 0 bits the carry
    // would need a shift by 32, which is undefined for a 32-bit word.
    if (bits) {
        std::uint32_t carry = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            const std::uint32_t shifted = (words_[i] << bits) | carry;
            carry = words_[i] >> (32 - bits);
            words_[i] = shifted;
        }
        if (carry) push(carry);
    }
    const std::size_t wholeWords = static_cast<std::size_t>(power / 32);
    assert(size_ + wholeWords <= kWords);
    std::memmove(words_ + wholeWords, words_, size_ * sizeof words_[0]);
    std::memset(words_, 0, wholeWords * sizeof words_[0]);
    size_ += wholeWords;
}

// Long division from the top word down. The remainder stays below the divisor, so each quotient
// word fits in 32 bits. Top words that become zero are dropped, as compare() and isZero() rely on
// size_.
std::uint32_t WholeNumber::divide(std::uint32_t divisor) {
    std::uint64_t rest = 0;
    for (std::size_t i = size_; i-- > 0;) {
        const std::uint64_t current = (rest << 32) | words_[i];
        words_[i] = static_cast<std::uint32_t>(current / divisor);
        rest = current % divisor;
    }
    while (size_ && words_[size_ - 1] == 0) --size_;
    return static_cast<std::uint32_t>(rest);
}

int WholeNumber::compare(const WholeNumber& a, const WholeNumber& b) {
    // With no leading zero words, the number with more words is the larger.
    if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
    for (std::size_t i = a.size_; i-- > 0;)
        if (a.words_[i] != b.words_[i]) return a.words_[i] < b.words_[i] ? -1 : 1;
    return 0;
}

void WholeNumber::push(std::uint32_t word) {
    assert(size_ < kWords);
    words_[size_++] = word;
}

}  // namespace engine
