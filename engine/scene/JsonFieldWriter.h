// Writes the fields a describe() lists into a JSON object, in the form scene files use:
// references as object paths, templates, enumerations and named layers by name. For the debug dump and tests; not a
// saver of game state.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Fields.h"
#include "engine/core/LayerNames.h"

namespace engine {

class JsonFieldWriter final : public FieldVisitor {
public:
    // Fields are added as members of `out`, which becomes an object. Layers are written by the
    // names in `layers`; without them, or for a layer without a name, by number.
    explicit JsonFieldWriter(nlohmann::ordered_json& out, const LayerNames* layers = nullptr);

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
    // Where the value of field `name` goes: a member of the current object, or the next
    // element of the list being written.
    nlohmann::ordered_json& slot(const char* name);
    nlohmann::ordered_json layer(int index) const;

    nlohmann::ordered_json* current_;
    nlohmann::ordered_json* list_ = nullptr;
    const LayerNames* layers_;
};

}  // namespace engine
