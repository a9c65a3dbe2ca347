// The names of an asset folder's layers (assets/layers.json), by which files write an object's
// layer and the layers a mask holds. A layer without a name is written by its number.
// Not the reading of the file (TemplateLibrary::layerNames) nor layers' use (physics, input).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {

class LayerNames {
public:
    static constexpr int kCount = 32;

    // Names layer `index`; the problem when the index is outside 0..31 or either is taken.
    std::string add(std::string_view name, int index);
    // The layer of that name, or -1.
    int find(std::string_view name) const;
    // The name of a layer, empty when it has none.
    const std::string& nameOf(int index) const { return names_.at(static_cast<std::size_t>(index)); }
    // "Default, Seats, Food" in the layers' order, or "none" when no layer has a name.
    std::string list() const;

private:
    std::array<std::string, kCount> names_;
};

}  // namespace engine
