// Reads the members of a JSON object into the fields a describe() lists, checking every type.
// References are only recorded here (object paths are resolved once the whole file is built);
// template names are checked against the template library. Not for writing (JsonFieldWriter).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/scene/JsonValue.h"
#include "engine/scene/LoadErrors.h"

namespace engine {

class TemplateLibrary;

// A reference field waiting for its object path to be looked up.
struct PendingReference {
    ReferenceField field;
    std::string path;   // "/Cabin/Row1/Seat"
    std::string where;  // "scenes/level.json: /Cabin/Seat3A: Seat.next", for errors
};

// What every reader of one file shares: where errors go and where references are collected.
struct FieldReadContext {
    TemplateLibrary& templates;
    std::vector<PendingReference>& references;
    LoadErrors& errors;  // every field's mistake, one at most per field
};

class JsonFieldReader final : public FieldVisitor {
public:
    // `where` names the file and object ("scenes/level.json: /Cabin/Seat"); `fieldPrefix` the
    // component ("Seat" gives "Seat.ticketId"), or nothing for an object's own properties.
    JsonFieldReader(FieldReadContext& context, std::string where, std::string fieldPrefix);

    // Reads `object` through `describe` (any callable taking FieldVisitor&). Members that
    // describe does not list are errors, except the `reserved` keys the caller handles itself.
    // A bad field is noted and the other fields are read on; false when any was bad.
    template <class Describe>
    bool read(const JsonValue& object, std::initializer_list<std::string_view> reserved, Describe&& describe) {
        const std::size_t before = context_.errors.count();
        if (begin(object)) {
            describe(static_cast<FieldVisitor&>(*this));
            end(reserved);
        }
        return context_.errors.count() == before;
    }

    void visit(const char* name, bool& value) override;
    void visit(const char* name, int& value) override;
    void visit(const char* name, float& value) override;
    void visit(const char* name, std::string& value) override;
    void visit(const char* name, Vec2& value) override;
    void visit(const char* name, Vec3& value) override;
    void visit(const char* name, Color& value) override;
    void visit(const char* name, ReferenceField& value) override;
    void visit(const char* name, ListField& value) override;
    void visit(const char* name, StructField& value) override;
    void visit(const char* name, TemplateRef& value) override;
    void visit(const char* name, EnumField& value) override;
    void visit(const char* name, Layer& value) override;
    void visit(const char* name, LayerMask& value) override;

private:
    struct Frame {
        const JsonValue* object;
        std::vector<std::string_view> seen;
    };
    class FieldScope;

    bool begin(const JsonValue& object);
    void end(std::initializer_list<std::string_view> reserved);
    // The JSON value for field `name` (or the list element being read), nullptr when absent.
    const JsonValue* take(const char* name);
    void fail(const JsonValue& value, std::string_view expected);
    void failWith(const std::string& message);
    bool readNumbers(const JsonValue& value, float* out, std::size_t minCount, std::size_t maxCount,
                     std::string_view expected);
    // A layer by name or number into `index`; false when it is neither (no message yet).
    bool readLayer(const JsonValue& value, int& index);
    // "a layer: Default, Seats or a number 0 to 31", naming what the layer file names.
    std::string layersExpected(const char* what);

    FieldReadContext& context_;
    std::string where_;
    std::string fieldPath_;
    std::vector<Frame> frames_;
    const JsonValue* element_ = nullptr;  // set while a list element is being read
};

}  // namespace engine
