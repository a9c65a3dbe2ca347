// The one declaration of a component's fields: each class lists its fields once through a
// FieldVisitor, and the scene loader, the debug dump and the tests all walk that same list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;

// Points a typed Ref at an object found by path; false when the object lacks the wanted type.
template <class T>
bool assignReference(void* ref, Object* target);
// The object a typed Ref points at (for a component, its object); nullptr when empty.
template <class T>
Object* referencedObject(const void* ref);

struct ReferenceField {
    void* ref;
    bool (*assign)(void* ref, Object* target);
    const char* targetType;  // "Object" or the component type's name
    Object* (*target)(const void* ref);
};

// A template to instantiate later (engine::instantiate), set in scene files by template name.
struct TemplateRef {
    std::string name;  // empty: none
    bool empty() const { return name.empty(); }
};

class FieldVisitor;

// The names an enumeration is written by in files, for its values 0, 1, 2, ... in order; the
// number stays valid too. Every enumeration a describe() lists says its names once, beside its
// declaration and in its namespace:  ENGINE_ENUM_NAMES(ShapeKind, "Box", "RoundedBox", ...)
struct EnumNames {
    const char* type;  // "ShapeKind"
    const char* const* names;
    std::size_t count;
};
#define ENGINE_ENUM_NAMES(Enum, ...)                             \
    inline ::engine::EnumNames enumNames(Enum) {                 \
        static const char* const names[] = {__VA_ARGS__};        \
        return {#Enum, names, sizeof(names) / sizeof(names[0])}; \
    }

// An enumeration field as visitors see it: its value as a number, and its names.
struct EnumField {
    int* value;
    EnumNames names;
};

// An object's layer, 0 to 31, written in files by its name (assets/layers.json) or its number.
struct Layer {
    int index = 0;
};
// A set of layers, bit n for layer n, written in files as a list of layers or as the number.
struct LayerMask {
    std::uint32_t bits = 0;
    bool has(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer & 1u); }
};

// A nested value with fields of its own (any type with `void describe(FieldVisitor&)`).
struct StructField {
    void* value;
    void (*describe)(void* value, FieldVisitor& v);
};

struct ListField {
    void* list;
    std::size_t (*size)(void* list);
    void (*resize)(void* list, std::size_t n);
    void (*element)(void* list, std::size_t i, FieldVisitor& v, const char* name);
};

template <class T>
struct TypeNameOf;  // specialised by ENGINE_COMPONENT for component types

// A component type another component's code takes from an object: its name for messages, and
// whether an object carries one.
struct ComponentNeed {
    const char* typeName = nullptr;  // none when null
    bool (*isOn)(const Object& object) = nullptr;
};
template <class T>
bool carriesComponent(const Object& object);
template <class T>
constexpr ComponentNeed componentNeed() {
    return {T::kTypeName.data(), &carriesComponent<T>};
}

// Where a component looks for what it needs (see FieldVisitor::needs and its kin). A need with
// no component type but a tag asks for an object with that tag there; one with both, outside
// Tagged, for an object with that tag that carries the component.
struct PlacedNeed {
    enum class Place { OwnObject, OwnSubtree, Tagged, Scene };
    Place place;
    ComponentNeed need;
    const char* tag;  // for Tagged, and for a need of a tagged object
};

// What a component cannot work without, said beside the field in describe():
//     f("crew", crew, engine::required());
//     f("_tickets", _tickets, engine::atLeast(4));
//     f("rndOrderId", rndOrderId, engine::sameLengthAs("rndOrder"));
//     f("characterParent", characterParent, engine::withChildren(4));
//     f("inputHand", inputHand, engine::carrying<engine::Animator>());
//     f("center", center, engine::magnitudeAtMost(1000));
// The loader checks every rule once the whole file is built. A list with a length rule is one
// the component indexes, so none of its references may be empty either. Rules combine with |.
struct FieldRule {
    bool required = false;               // a reference that must point at something
    std::size_t atLeast = 0;             // the fewest elements of a list
    const char* sameLengthAs = nullptr;  // a list as long as this other list of the same fields
    std::size_t children = 0;            // a reference to an object with at least this many children
    ComponentNeed carries{};             // a reference to an object with this component (each, for a list)
    float magnitude = 0;                 // a number, or each coordinate, between -magnitude and magnitude

    bool any() const { return required || atLeast > 0 || sameLengthAs || children > 0 || carries.typeName; }
};

constexpr FieldRule required() { return {true, 0, nullptr, 0, {}, 0}; }
constexpr FieldRule atLeast(std::size_t count) { return {false, count, nullptr, 0, {}, 0}; }
constexpr FieldRule sameLengthAs(const char* otherList) { return {false, 0, otherList, 0, {}, 0}; }
// A required reference to an object whose children the component takes in turn.
constexpr FieldRule withChildren(std::size_t count) { return {true, 0, nullptr, count, {}, 0}; }
// A required reference to an object the component takes a T from.
template <class T>
constexpr FieldRule carrying() {
    return {true, 0, nullptr, 0, componentNeed<T>(), 0};
}
// A number the engine turns into a count or an index, kept where that cannot overflow.
constexpr FieldRule magnitudeAtMost(float most) { return {false, 0, nullptr, 0, {}, most}; }
constexpr FieldRule operator|(FieldRule a, FieldRule b) {
    return {a.required || b.required,
            a.atLeast > b.atLeast ? a.atLeast : b.atLeast,
            a.sameLengthAs ? a.sameLengthAs : b.sameLengthAs,
            a.children > b.children ? a.children : b.children,
            a.carries.typeName ? a.carries : b.carries,
            a.magnitude > b.magnitude ? a.magnitude : b.magnitude};
}

// A field's one-line description, written where the field is listed: `f("speed", speed, "metres a
// second")`. Only the schemas and the field reference read it, and the browser's build has
// neither, so there the text is dropped where it is written and never reaches the download.
struct FieldDescription {
#ifdef __EMSCRIPTEN__
    consteval FieldDescription(const char*) {}  // NOLINT(google-explicit-constructor): written as a bare text
    const char* text = nullptr;
#else
    constexpr FieldDescription(const char* description) : text(description) {}  // NOLINT(google-explicit-constructor)
    const char* text;
#endif
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void visit(const char* name, bool& value) = 0;
    virtual void visit(const char* name, int& value) = 0;
    virtual void visit(const char* name, float& value) = 0;
    virtual void visit(const char* name, std::string& value) = 0;
    virtual void visit(const char* name, Vec2& value) = 0;
    virtual void visit(const char* name, Vec3& value) = 0;
    virtual void visit(const char* name, Color& value) = 0;
    virtual void visit(const char* name, ReferenceField& value) = 0;
    virtual void visit(const char* name, ListField& value) = 0;
    virtual void visit(const char* name, StructField& value) = 0;
    // Visitors that do not tell templates apart see the template's name as a string, and
    // visitors that do not tell enumerations or layers apart see their numbers.
    virtual void visit(const char* name, TemplateRef& value) { visit(name, value.name); }
    virtual void visit(const char* name, EnumField& value) { visit(name, *value.value); }
    virtual void visit(const char* name, Layer& value) { visit(name, value.index); }
    virtual void visit(const char* name, LayerMask& value) {
        int bits = static_cast<int>(value.bits);
        visit(name, bits);
        value.bits = static_cast<std::uint32_t>(bits);
    }

    template <class S>
    requires requires(S& s, FieldVisitor& v) { s.describe(v); }
    void visit(const char* name, S& value) {
        StructField f{&value, [](void* p, FieldVisitor& v) { static_cast<S*>(p)->describe(v); }};
        visit(name, f);
    }

    // Enumerations are stored by their number and written by name (see ENGINE_ENUM_NAMES).
    template <class E>
    requires std::is_enum_v<E>
    void visit(const char* name, E& value) {
        int n = static_cast<int>(value);
        EnumField f{&n, enumNames(E{})};
        visit(name, f);
        value = static_cast<E>(n);
    }

    template <class T>
    void visit(const char* name, Ref<T>& ref) {
        ReferenceField f{&ref, &assignReference<T>, referenceTypeName<T>(), &referencedObject<T>};
        visit(name, f);
    }

    template <class T>
    void visit(const char* name, std::vector<T>& list) {
        ListField f{&list, [](void* l) { return static_cast<std::vector<T>*>(l)->size(); },
                    [](void* l, std::size_t n) { static_cast<std::vector<T>*>(l)->resize(n); },
                    [](void* l, std::size_t i, FieldVisitor& v, const char* n) {
                        v.visit(n, (*static_cast<std::vector<T>*>(l))[i]);
                    }};
        visit(name, f);
    }

    // What the component's code takes from objects it does not hold a reference to, said in
    // describe() beside its fields; the loader checks each once the whole file is built:
    //     f.needs<engine::Selectable>();                  // on its own object
    //     f.needsInSubtree<engine::BoxCollider>();        // on its object or one below it
    //     f.findsTagged<CharacterMove>("Character");      // the objects it finds by that tag are
    //                                                     // the ones with a CharacterMove
    //     f.needsInScene<FoodObjectManager>();            // on some object of its scene file
    //     f.needsTaggedInScene("Target");                 // an object of its scene file so tagged
    //     f.needsTaggedInSubtree("Target");               // its object or one below it so tagged
    //     f.needsTaggedInSubtree("Target", engine::triggerCollider());  // so tagged, and with that
    // A template built on its own has no scene: its needs in the scene wait for the file that
    // places it.
    template <class T>
    void needs() {
        visitNeed(PlacedNeed{PlacedNeed::Place::OwnObject, componentNeed<T>(), nullptr});
    }
    template <class T>
    void needsInSubtree() {
        visitNeed(PlacedNeed{PlacedNeed::Place::OwnSubtree, componentNeed<T>(), nullptr});
    }
    template <class T>
    void findsTagged(const char* tag) {
        visitNeed(PlacedNeed{PlacedNeed::Place::Tagged, componentNeed<T>(), tag});
    }
    template <class T>
    void needsInScene() {
        visitNeed(PlacedNeed{PlacedNeed::Place::Scene, componentNeed<T>(), nullptr});
    }
    void needsTaggedInScene(const char* tag) { visitNeed(PlacedNeed{PlacedNeed::Place::Scene, {}, tag}); }
    void needsTaggedInSubtree(const char* tag, ComponentNeed need = {}) {
        visitNeed(PlacedNeed{PlacedNeed::Place::OwnSubtree, need, tag});
    }
    // Only the check of needs looks at them.
    virtual void visitNeed(const PlacedNeed&) {}

    // Shorthand so a describe() reads as a plain list: `f("speed", speed);`
    template <class T>
    void operator()(const char* name, T& value) {
        visit(name, value);
    }
    // The same, for a field with a rule; visitors that do not check rules never see it.
    template <class T>
    void operator()(const char* name, T& value, FieldRule rule) {
        rule_ = rule;
        visit(name, value);
        rule_ = {};
    }
    // The same, with the field's one-line description, for the schemas of scene files; visitors
    // that do not document fields never see it.
    template <class T>
    void operator()(const char* name, T& value, FieldDescription description) {
        description_ = description.text;
        visit(name, value);
        description_ = nullptr;
    }
    template <class T>
    void operator()(const char* name, T& value, FieldRule rule, FieldDescription description) {
        rule_ = rule;
        description_ = description.text;
        visit(name, value);
        rule_ = {};
        description_ = nullptr;
    }

protected:
    // The rule of the field whose visit has just begun (none for plain fields); taking it
    // clears it, so list elements and nested fields do not inherit it.
    FieldRule takeRule() { return std::exchange(rule_, FieldRule{}); }
    // The same for the field's description; nullptr when it has none.
    const char* takeDescription() { return std::exchange(description_, nullptr); }

private:
    FieldRule rule_;
    const char* description_ = nullptr;

    template <class T>
    static const char* referenceTypeName();
};

}  // namespace engine
