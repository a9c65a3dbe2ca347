// Field-by-field reading of JSON with one message format for every mistake:
// "<file>: <object path>: <Component.field>: expected <what>, got <value>".
#include "engine/scene/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/scene/JsonText.h"
#include "engine/scene/TemplateLibrary.h"

namespace engine {

namespace {

// Serves both the vector of names seen in a frame and the caller's initializer_list of reserved
// keys.
template <class Names>
bool contains(const Names& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A number a float field can take: beyond a float's range it has no float value at all.
bool fitsFloat(const JsonValue& value) {
    // 1e39 parses as a finite double, yet casting it to float would be undefined behaviour, so
    // this check has to pass before a number is narrowed.
    return value.isNumber() && std::fabs(value.number()) <= std::numeric_limits<float>::max();
}

}  // namespace

// Names the field being read in error messages for as long as it is being read.
class JsonFieldReader::FieldScope {
public:
    // The path's length is noted before anything is appended, so the destructor can cut it back to
    // exactly what it was, on early returns too.
    FieldScope(JsonFieldReader& reader, const char* name) : reader_(reader), length_(reader.fieldPath_.size()) {
        bool isElement = reader.element_ != nullptr;  // a list element is named by its index
        // Comes after isElement is worked out, because take() clears element_.
        value = reader.take(name);
        if (!isElement) {
            // Inside component "Seat", field "pose" with member "x" gives "Seat.pose.x"; with no
            // prefix the first name stands without a dot.
            if (!reader.fieldPath_.empty()) reader.fieldPath_ += '.';
            reader.fieldPath_ += name;
        }
    }
    ~FieldScope() { reader_.fieldPath_.resize(length_); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

    // Null when the object has no such member. The visit methods then return without touching the
    // field, which keeps the value it had.
    const JsonValue* value;

private:
    JsonFieldReader& reader_;
    std::size_t length_;
};

JsonFieldReader::JsonFieldReader(FieldReadContext& context, std::string where, std::string fieldPrefix)
    : context_(context), where_(std::move(where)), fieldPath_(std::move(fieldPrefix)) {}

// Pushes a frame only on success, so end() must be called exactly when this returned true.
bool JsonFieldReader::begin(const JsonValue& object) {
    if (!object.isObject()) {
        fail(object, "an object of fields");
        return false;
    }
    frames_.push_back({&object, {}});
    return true;
}

// Closes the innermost frame and reports the members that no visit asked for. It must run after
// describe, since until then a member not yet visited would look unknown.
void JsonFieldReader::end(std::initializer_list<std::string_view> reserved) {
    Frame frame = std::move(frames_.back());
    frames_.pop_back();
    for (const JsonValue::Member& member : frame.object->members()) {
        const std::string& key = member.key;
        if (contains(frame.seen, key) || contains(reserved, key)) continue;
        std::string field = fieldPath_.empty() ? key : fieldPath_ + "." + key;
        context_.errors.add(where_ + ": " + field + ": unknown field");
    }
}

// A pending list element goes first and is used up at once, so that when the element is a struct,
// its own members are looked up by name in the struct's frame.
const JsonValue* JsonFieldReader::take(const char* name) {
    const JsonValue* element = std::exchange(element_, nullptr);
    if (element) return element;
    Frame& frame = frames_.back();
    const JsonValue* value = frame.object->find(name);
    // The view points at the caller's name, which therefore has to stay alive until end() has
    // compared it.
    if (value) frame.seen.push_back(name);
    return value;
}

void JsonFieldReader::failWith(const std::string& message) {
    context_.errors.add(where_ + ": " + (fieldPath_.empty() ? "" : fieldPath_ + ": ") + message);
}

void JsonFieldReader::fail(const JsonValue& value, std::string_view expected) {
    failWith("expected " + std::string(expected) + ", got " + JsonText::brief(value));
}

bool JsonFieldReader::readNumbers(const JsonValue& value, float* out, std::size_t minCount, std::size_t maxCount,
                                  std::string_view expected) {
    // Tells two mistakes apart. In [1, 1e39, 3] the elements read are numbers but one is too
    // large, so the message adds the limit; a wrong count or [1, "a", 3] leaves `numbers` false
    // and gives the plain shape.
    bool ok = value.isList() && value.size() >= minCount && value.size() <= maxCount;
    bool numbers = ok;
    for (std::size_t i = 0; ok && i < value.size(); ++i) {
        numbers = numbers && value[i].isNumber();
        ok = fitsFloat(value[i]);
    }
    if (!ok) {
        fail(value, numbers ? std::string(expected) + ", each at most 3.4e+38 either way" : expected);
        return false;
    }
    // Written only after the whole list has passed, so a bad list never leaves `out` half filled.
    for (std::size_t i = 0; i < value.size(); ++i) out[i] = static_cast<float>(value[i].number());
    return true;
}

void JsonFieldReader::visit(const char* name, bool& value) {
    FieldScope f(*this, name);
    if (!f.value) return;
    if (f.value->isBoolean()) value = f.value->boolean();
    else
        fail(*f.value, "true or false");
}

void JsonFieldReader::visit(const char* name, int& value) {
    FieldScope f(*this, name);
    if (!f.value) return;
    const JsonValue& v = *f.value;
    // wholeNumber() leaves `value` alone when it fails, so a number such as 3000000000 is reported
    // and the field keeps its old value.
    if (!JsonText::wholeNumber(v, value))
        fail(v, v.isWhole() ? "a whole number that fits in 32 bits" : "a whole number");
}

void JsonFieldReader::visit(const char* name, float& value) {
    FieldScope f(*this, name);
    if (!f.value) return;
    if (fitsFloat(*f.value)) value = static_cast<float>(f.value->number());
    else
        fail(*f.value, f.value->isNumber() ? "a number of at most 3.4e+38 either way" : "a number");
}

void JsonFieldReader::visit(const char* name, std::string& value) {
    FieldScope f(*this, name);
    if (!f.value) return;
    if (f.value->isText()) value = f.value->text();
    else
        fail(*f.value, "a string");
}

void JsonFieldReader::visit(const char* name, Vec2& value) {
    FieldScope f(*this, name);
    float n[2];
    if (f.value && readNumbers(*f.value, n, 2, 2, "[x, y]")) value = {n[0], n[1]};
}

void JsonFieldReader::visit(const char* name, Vec3& value) {
    FieldScope f(*this, name);
    float n[3];
    if (f.value && readNumbers(*f.value, n, 3, 3, "[x, y, z]")) value = {n[0], n[1], n[2]};
}

void JsonFieldReader::visit(const char* name, Color& value) {
    FieldScope f(*this, name);
    // Alpha starts at 1, so [r, g, b] gives an opaque colour.
    float n[4] = {1, 1, 1, 1};
    if (f.value && readNumbers(*f.value, n, 3, 4, "[r, g, b] or [r, g, b, a]")) value = {n[0], n[1], n[2], n[3]};
}

void JsonFieldReader::visit(const char* name, ReferenceField& value) {
    FieldScope f(*this, name);
    if (!f.value) return;
    const JsonValue& v = *f.value;
    // Null clears the reference now; a path is only queued, since its target may not be built yet.
    // The field's place in the file is stored with it, because fieldPath_ will have moved on by
    // the time it is looked up.
    if (v.isNull()) {
        value.assign(value.ref, nullptr);
    } else if (v.isText() && v.text().rfind('/', 0) == 0) {
        context_.references.push_back({value, v.text(), where_ + ": " + fieldPath_});
    } else {
        fail(v, "an object path such as \"/Cabin/Seat\", or null");
    }
}

void JsonFieldReader::visit(const char* name, ListField& value) {
    FieldScope f(*this, name);
    if (!f.value) return;
    const JsonValue& v = *f.value;
    if (!v.isList()) return fail(v, "a list [...]");
    // Sized before any element is read, so that elements have a place to be read into. If one
    // turns out bad, the list still has its full length and the later elements are not read.
    value.resize(value.list, v.size());
    // One mistake per list: its first bad element.
    const std::size_t before = context_.errors.count();
    for (std::size_t i = 0; i < v.size() && context_.errors.count() == before; ++i) {
        std::size_t length = fieldPath_.size();
        fieldPath_ += "[" + std::to_string(i) + "]";
        // Hands the element to the next take(). The name passed along is the list's own and is not
        // used for lookup; the path already ends in an index such as "[2]".
        element_ = &v[i];
        value.element(value.list, i, *this, name);
        // Matters if the element's callback visited nothing: a pointer left here would be taken as
        // the value of the next field.
        element_ = nullptr;
        fieldPath_.resize(length);
    }
}

void JsonFieldReader::visit(const char* name, StructField& value) {
    FieldScope f(*this, name);
    // A nested object gets its own frame, so its member names cannot be mixed up with those of the
    // object around it.
    if (!f.value || !begin(*f.value)) return;
    value.describe(value.value, *this);
    end({});
}

void JsonFieldReader::visit(const char* name, TemplateRef& value) {
    FieldScope f(*this, name);
    if (!f.value) return;
    const JsonValue& v = *f.value;
    // Null and "" both mean no template, and neither is looked up in the library.
    if (v.isNull() || (v.isText() && v.text().empty())) {
        value.name.clear();
    } else if (v.isText()) {
        std::string problem;
        if (context_.templates.find(v.text(), problem)) {
            value.name = v.text();
            context_.templates.wantSpare(value.name);
        } else {
            failWith(problem);
        }
    } else {
        fail(v, "a template name, or null");
    }
}

void JsonFieldReader::visit(const char* name, EnumField& value) {
    FieldScope f(*this, name);
    if (!f.value) return;
    const JsonValue& v = *f.value;
    const EnumNames& e = value.names;
    const int count = static_cast<int>(e.count);
    // Stays -1 unless a name matches or a number lies in range; negative numbers end up in the
    // same failure below.
    int n = -1;
    if (v.isText()) {
        for (int i = 0; i < count; ++i)
            if (v.text() == e.names[i]) n = i;
    } else if (!JsonText::wholeNumber(v, n) || n >= count) {
        n = -1;
    }
    if (n >= 0) {
        *value.value = n;
        return;
    }
    std::string names;
    // Joins the names as "A, B or C": nothing before the first, " or " before the last, ", "
    // between the others.
    for (int i = 0; i < count; ++i) names += std::string(i == 0 ? "" : i + 1 == count ? " or " : ", ") + e.names[i];
    fail(v, "one of " + names + " (or its number, 0 to " + std::to_string(count - 1) + ")");
}

bool JsonFieldReader::readLayer(const JsonValue& value, int& index) {
    // A whole number is settled here and never tried as a name. `index` may hold an out-of-range
    // number when this returns false, so callers must use it only on true.
    if (JsonText::wholeNumber(value, index)) return index >= 0 && index < LayerNames::kCount;
    if (!value.isText()) return false;
    std::string problem;
    const LayerNames* names = context_.templates.layerNames(problem);
    index = names ? names->find(value.text()) : -1;
    return index >= 0;
}

std::string JsonFieldReader::layersExpected(const char* what) {
    std::string problem;
    const LayerNames* names = context_.templates.layerNames(problem);
    // If the names cannot be loaded, a correct layer name fails as well, so the message gives that
    // cause instead of a list of names.
    if (!names) return what + std::string(" (the layer names cannot be read: ") + problem + ")";
    return what + std::string(": a layer name (") + names->list() + ") or a number 0 to 31";
}

void JsonFieldReader::visit(const char* name, Layer& value) {
    FieldScope f(*this, name);
    if (!f.value) return;
    int index = -1;
    if (readLayer(*f.value, index)) value.index = index;
    else
        fail(*f.value, layersExpected("a layer"));
}

void JsonFieldReader::visit(const char* name, LayerMask& value) {
    FieldScope f(*this, name);
    if (!f.value) return;
    const JsonValue& v = *f.value;
    // A number is taken as the raw 32 bits, so -1 sets every layer.
    if (int bits = 0; JsonText::wholeNumber(v, bits)) {
        value.bits = static_cast<std::uint32_t>(bits);
        return;
    }
    std::uint32_t bits = 0;
    bool ok = v.isList();
    // Collected in a local and stored only if each element is a layer, so a bad entry leaves the
    // old mask. Layers 0 and 3 give 1 | 8 = 9, a repeated layer changes nothing, and an empty list
    // gives 0.
    for (std::size_t i = 0; ok && i < v.size(); ++i) {
        int index = -1;
        ok = readLayer(v[i], index);
        if (ok) bits |= 1u << index;
    }
    if (ok) value.bits = bits;
    else
        fail(v, layersExpected("a list of layers, each") + ", or the mask as a whole number");
}

}  // namespace engine
