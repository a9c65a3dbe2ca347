// Field values to JSON, one member per field, nested structs as objects, lists as arrays.
#include "engine/scene/JsonFieldWriter.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/NumberText.h"
#include "engine/core/Object.h"

namespace engine {

using nlohmann::ordered_json;

namespace {

// The double nearest the shortest decimal that reads back as this float, so that a dump
// shows 0.1 rather than 0.10000000149011612 (and 0 rather than -0).
double shortest(float value) {
    // Also true for -0, which is how the sign is dropped.
    if (value == 0) return 0;
    // Nine significant digits are enough to tell any two floats apart. 16777216 fails at six
    // digits (16777200) and seven (16777220) and succeeds at eight.
    for (int digits = 6; digits <= 9; ++digits) {
        const std::string text = NumberText::general(value, digits);
        if (std::strtof(text.c_str(), nullptr) == value) return std::strtod(text.c_str(), nullptr);
    }
    // Reached by NaN, which equals nothing, not even itself.
    return value;
}

}  // namespace

// Members already in an object are kept, so several writers can add to the same one in turn. `out`
// is held by pointer and must outlive the writer.
JsonFieldWriter::JsonFieldWriter(ordered_json& out, const LayerNames* layers) : current_(&out), layers_(layers) {
    if (!out.is_object()) out = ordered_json::object();
}

ordered_json& JsonFieldWriter::slot(const char* name) {
    // list_ serves a single value and is then cleared, so the members of a struct element go into
    // that struct and not into the list.
    if (ordered_json* list = std::exchange(list_, nullptr)) {
        list->push_back(nullptr);
        return list->back();
    }
    // ordered_json keeps members in a vector, so adding another member to the same object can move
    // this one. Use the reference before the next slot() on that object.
    return (*current_)[name];
}

void JsonFieldWriter::visit(const char* name, bool& value) { slot(name) = value; }
void JsonFieldWriter::visit(const char* name, int& value) { slot(name) = value; }
void JsonFieldWriter::visit(const char* name, float& value) { slot(name) = shortest(value); }
void JsonFieldWriter::visit(const char* name, std::string& value) { slot(name) = value; }
// A braced list of numbers becomes a JSON array.
void JsonFieldWriter::visit(const char* name, Vec2& value) { slot(name) = {shortest(value.x), shortest(value.y)}; }
void JsonFieldWriter::visit(const char* name, Vec3& value) {
    slot(name) = {shortest(value.x), shortest(value.y), shortest(value.z)};
}
void JsonFieldWriter::visit(const char* name, Color& value) {
    slot(name) = {shortest(value.r), shortest(value.g), shortest(value.b), shortest(value.a)};
}

void JsonFieldWriter::visit(const char* name, ReferenceField& value) {
    Object* target = value.target(value.ref);
    ordered_json& out = slot(name);
    if (target) out = target->path();
    else
        out = nullptr;
}

void JsonFieldWriter::visit(const char* name, ListField& value) {
    ordered_json& out = slot(name);
    out = ordered_json::array();
    std::size_t count = value.size(value.list);
    for (std::size_t i = 0; i < count; ++i) {
        // Set again for each element, because slot() clears it.
        list_ = &out;
        value.element(value.list, i, *this, name);
    }
    // Needed if the last element wrote nothing; otherwise the next field would be appended to this
    // list.
    list_ = nullptr;
}

void JsonFieldWriter::visit(const char* name, StructField& value) {
    ordered_json& out = slot(name);
    out = ordered_json::object();
    // Fields visited by describe land in the new object until the outer one is put back. Nested
    // structs unwind the same way.
    ordered_json* outer = std::exchange(current_, &out);
    value.describe(value.value, *this);
    current_ = outer;
}

void JsonFieldWriter::visit(const char* name, TemplateRef& value) {
    ordered_json& out = slot(name);
    if (value.empty()) out = nullptr;
    else
        out = value.name;
}

void JsonFieldWriter::visit(const char* name, EnumField& value) {
    const int n = *value.value;
    ordered_json& out = slot(name);
    // A value outside the names is written as its number, so a dump shows it instead of reading
    // past the table.
    if (n >= 0 && static_cast<std::size_t>(n) < value.names.count) out = value.names.names[n];
    else
        out = n;
}

ordered_json JsonFieldWriter::layer(int index) const {
    if (layers_ && index >= 0 && index < LayerNames::kCount && !layers_->nameOf(index).empty())
        return layers_->nameOf(index);
    return index;
}

void JsonFieldWriter::visit(const char* name, Layer& value) { slot(name) = layer(value.index); }

void JsonFieldWriter::visit(const char* name, LayerMask& value) {
    ordered_json& out = slot(name);
    // Starting from an empty array makes a mask with no layers come out as [] and not null. Layers
    // are listed by rising index.
    out = ordered_json::array();
    for (int i = 0; i < LayerNames::kCount; ++i)
        if (value.has(i)) out.push_back(layer(i));
}

}  // namespace engine
