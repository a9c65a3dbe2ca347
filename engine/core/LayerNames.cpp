// Layer names, one per layer at most and each used once.
#include "engine/core/LayerNames.h"

namespace engine {

// Checks run from the index to the name to the slot, and the first failure is returned with
// nothing stored; an empty string means success. Adding "Seats" at 3 twice reports the duplicate
// name, not the taken slot.
std::string LayerNames::add(std::string_view name, int index) {
    const std::string quoted = "\"" + std::string(name) + "\"";
    if (index < 0 || index >= kCount) return quoted + ": layer " + std::to_string(index) + " is outside 0..31";
    if (name.empty()) return "a layer name must not be empty";
    if (find(name) >= 0) return quoted + " names two layers";
    std::string& slot = names_[static_cast<std::size_t>(index)];
    if (!slot.empty()) return quoted + ": layer " + std::to_string(index) + " is already \"" + slot + "\"";
    slot = name;
    return {};
}

// An unnamed layer holds an empty string, so an empty name must miss instead of matching the first
// unnamed slot.
int LayerNames::find(std::string_view name) const {
    for (int i = 0; i < kCount; ++i)
        if (!name.empty() && names_[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerNames::list() const {
    std::string out;
    for (const std::string& name : names_)
        if (!name.empty()) out += (out.empty() ? "" : ", ") + name;
    return out.empty() ? "none" : out;
}

}  // namespace engine
