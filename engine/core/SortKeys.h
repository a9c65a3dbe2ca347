// Sorting 64-bit keys: one compiled sort for every list whose order fits in a key, most
// significant part in the high bits and an index in the low ones, so that no two keys tie and
// the item each key stands for can be found again. Also the keys of floats and whole numbers.
#pragma once

#include <cstdint>
#include <cstring>

namespace engine {

// Sorts [first, last) into ascending order, in n log n steps at worst, in place.
void sortKeys(std::uint64_t* first, std::uint64_t* last);

// 32 bits that order as the floats do, -0 and 0 alike. Not for NaN, which has no place.
inline std::uint32_t floatOrderKey(float value) {
    value += 0.0f;  // -0 becomes 0
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

// 32 bits that order as the ints do.
inline std::uint32_t intOrderKey(int value) { return static_cast<std::uint32_t>(value) ^ 0x80000000u; }

// The key of a major and a minor part: by `major`, then by `minor`.
inline std::uint64_t sortKey(std::uint32_t major, std::uint32_t minor) {
    return (static_cast<std::uint64_t>(major) << 32) | minor;
}

inline std::uint32_t majorOf(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
// The minor part of a key, often the index of the item it stands for.
inline std::uint32_t minorOf(std::uint64_t key) { return static_cast<std::uint32_t>(key); }

}  // namespace engine
