// Edits of a JSON file the way a careless designer makes them, for the fuzz targets that read
// scene data: a value removed, copied where it does not belong, or replaced by one of another
// kind. Byte-level mutations mostly make files that do not parse; these reach the checks after.
#pragma once

#include <cstddef>
#include <cstdint>

class JsonMutator {
public:
    // Mutates data[skip..size) in place (up to maxSize bytes in all) and returns the new size.
    // Half the time, and whenever the text does not parse, libFuzzer's own byte mutation runs.
    static std::size_t mutate(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed,
                              std::size_t skip);
};
