// One structural edit per call on a random value of the parsed document, then written back.
#include "fuzz/JsonMutator.h"

#include <cstring>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

using Json = nlohmann::json;

// Lists the value itself and everything nested in it, parents first. The pointers lead into the
// document, so an edit may leave some dangling; that is why a call makes only one.
void collect(Json& value, std::vector<Json*>& out) {
    out.push_back(&value);
    if (value.is_structured())
        for (auto& inner : value) collect(inner, out);
}

// Removes one member or element of a random object or list; false when there is none.
bool removeOne(std::vector<Json*>& values, std::minstd_rand& random) {
    std::vector<Json*> containers;
    for (Json* v : values)
        if (v->is_structured() && !v->empty()) containers.push_back(v);
    if (containers.empty()) return false;
    Json& c = *containers[random() % containers.size()];
    auto at = c.begin();
    // Advanced step by step because an object's iterators cannot jump.
    std::advance(at, static_cast<long>(random() % c.size()));
    c.erase(at);
    return true;
}

// Values at the edges of what readers expect: the largest signed 32-bit integer, a number too big
// for a float, and empty text, list and object.
Json oddValue(std::minstd_rand& random) {
    switch (random() % 8) {
        case 0: return nullptr;
        case 1: return true;
        case 2: return -1;
        case 3: return 2147483647;
        case 4: return 1e300;
        case 5: return "";
        case 6: return Json::array();
        default: return Json::object();
    }
}

}  // namespace

std::size_t JsonMutator::mutate(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed,
                                std::size_t skip) {
    std::minstd_rand random(seed);
    // Leaves the first skip bytes alone: with skip 1 and room for 4096, libFuzzer gets 4095 bytes
    // and the result counts the first one again.
    auto bytes = [&] { return skip + LLVMFuzzerMutate(data + skip, size - skip, maxSize - skip); };
    // With nothing after the prefix the whole input is mutated, prefix included. This also keeps
    // the unsigned subtractions in bytes() from wrapping around.
    if (size <= skip || maxSize <= skip) return LLVMFuzzerMutate(data, size, maxSize);
    if (random() % 2 == 0) return bytes();
    Json document = Json::parse(data + skip, data + size, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) return bytes();

    std::vector<Json*> values;
    collect(document, values);
    Json& target = *values[random() % values.size()];
    switch (random() % 3) {
        case 0:
            if (!removeOne(values, random)) return bytes();
            break;
        // The copy is made before the assignment because one value may lie inside the other, as
        // when a list replaces its own element.
        case 1: target = Json(*values[random() % values.size()]); break;  // a value where another was
        default: target = oddValue(random); break;
    }
    // Byte mutations can leave invalid UTF-8 in strings; the replace handler swaps it out where
    // dump would otherwise throw.
    std::string text = document.dump(1, ' ', false, Json::error_handler_t::replace);
    // The buffer has not been touched yet, so an edit that grew too long falls back to mutating
    // the original bytes.
    if (skip + text.size() > maxSize) return bytes();
    std::memcpy(data + skip, text.data(), text.size());
    return skip + text.size();
}
