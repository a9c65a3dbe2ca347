// A visitor that writes a schema per field, with the values the debug dump writes for a fresh
// object as defaults, so a schema and a dump agree on how each value is written.
#include "engine/scene/FieldSchema.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/core/Fields.h"
#include "engine/scene/JsonFieldWriter.h"

namespace engine {

using nlohmann::ordered_json;

namespace {

// A vector or a colour: a list of `least` to `most` numbers.
ordered_json numbers(std::size_t least, std::size_t most) {
    return {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", least}, {"maxItems", most}};
}

// What a rule the schema cannot say asks for, in words.
std::string ruleInWords(const FieldRule& rule) {
    std::string words;
    if (rule.sameLengthAs) words += "as long as " + std::string(rule.sameLengthAs);
    if (rule.children > 0)
        words += (words.empty() ? "" : "; ") + std::string("an object with at least ") + std::to_string(rule.children) +
                 " children";
    return words;
}

class SchemaWriter final : public FieldVisitor {
public:
    SchemaWriter(ordered_json defaults, bool requireRuled)
        : defaults_(std::move(defaults)), requireRuled_(requireRuled) {}

    ordered_json result() {
        ordered_json out = {{"type", "object"}, {"properties", std::move(properties_)}};
        if (!required_.empty()) out["required"] = std::move(required_);
        out["additionalProperties"] = false;
        return out;
    }

    void visit(const char* name, bool&) override { put(name, {{"type", "boolean"}}); }
    void visit(const char* name, int&) override { put(name, {{"type", "integer"}}); }
    void visit(const char* name, float&) override { put(name, {{"type", "number"}}); }
    void visit(const char* name, std::string&) override { put(name, {{"type", "string"}}); }
    void visit(const char* name, Vec2&) override { put(name, numbers(2, 2)); }
    void visit(const char* name, Vec3&) override { put(name, numbers(3, 3)); }
    void visit(const char* name, Color&) override { put(name, numbers(3, 4)); }

    void visit(const char* name, ReferenceField& value) override {
        const std::string target = value.targetType;
        std::string what = target == "Object" ? "the path of an object in this file, from a root: \"/Cabin/Door\""
                                              : "the path of an object in this file with a " + target + " component";
        FieldRule rule = takeRule();
        bool mustPoint = (rule.required && requireRuled_) || elementsMustPoint_;
        ordered_json path = {{"type", "string"}, {"pattern", "^/[^/]"}};
        put(name, mustPoint ? path : ordered_json{{"anyOf", {path, {{"type", "null"}}}}}, what, rule,
            rule.required && requireRuled_);
    }

    // An enumeration by name, or by its number: the names in the order of their numbers.
    void visit(const char* name, EnumField& value) override {
        const EnumNames& e = value.names;
        ordered_json names = ordered_json::array();
        for (std::size_t i = 0; i < e.count; ++i) names.push_back(e.names[i]);
        put(name, {{"anyOf",
                    {{{"enum", std::move(names)}},
                     {{"type", "integer"}, {"minimum", 0}, {"maximum", static_cast<int>(e.count) - 1}}}}});
    }
    void visit(const char* name, Layer&) override { put(name, {{"$ref", "#/$defs/layer"}}); }
    void visit(const char* name, LayerMask&) override { put(name, {{"$ref", "#/$defs/layerMask"}}); }

    void visit(const char* name, TemplateRef&) override {
        put(name, {{"type", {"string", "null"}}}, "the name of a template in templates/, or null");
    }

    void visit(const char* name, ListField& value) override {
        FieldRule rule = takeRule();
        std::size_t count = value.size(value.list);
        if (count == 0) value.resize(value.list, 1);
        // The elements' schema, from the first element; a list the component indexes holds no
        // empty reference.
        SchemaWriter elements(ordered_json::object(), requireRuled_);
        elements.element_ = true;
        elements.elementsMustPoint_ = rule.atLeast > 0 || rule.sameLengthAs;
        value.element(value.list, 0, elements, name);
        ordered_json schema = {{"type", "array"}, {"items", std::move(elements.item_)}};
        if (rule.atLeast > 0) schema["minItems"] = rule.atLeast;
        value.resize(value.list, count);
        put(name, std::move(schema), "", rule);
    }

    void visit(const char* name, StructField& value) override {
        SchemaWriter inner(element_ || !defaults_.contains(name) ? ordered_json::object() : defaults_[name],
                           requireRuled_);
        value.describe(value.value, inner);
        ordered_json schema = inner.result();
        schema.erase("required");  // a group's fields left out keep their values
        put(name, std::move(schema));
    }

private:
    // Adds the field's schema with its description, default and rule (taken here unless the
    // visit took it first).
    void put(const char* name, ordered_json schema, const std::string& kind = "", FieldRule rule = {},
             bool require = false) {
        if (!rule.any()) rule = takeRule();
        const char* own = takeDescription();
        if (element_) {
            item_ = std::move(schema);
            return;
        }
        std::string description = own ? own : "";
        for (const std::string& more : {kind, ruleInWords(rule)})
            if (!more.empty()) description += (description.empty() ? "" : "; ") + more;
        if (!description.empty()) schema["description"] = description;
        if (defaults_.contains(name)) schema["default"] = defaults_[name];
        properties_[name] = std::move(schema);
        if (require) required_.push_back(name);
    }

    const ordered_json defaults_;  // the values of a fresh object, as the dump writes them
    bool requireRuled_;
    bool element_ = false;
    bool elementsMustPoint_ = false;
    ordered_json properties_ = ordered_json::object();
    ordered_json required_ = ordered_json::array();
    ordered_json item_;
};

}  // namespace

ordered_json FieldSchema::of(const std::function<void(FieldVisitor&)>& describe, bool requireRuled,
                             const LayerNames* layers) {
    ordered_json defaults = ordered_json::object();
    JsonFieldWriter writer(defaults, layers);
    describe(writer);
    SchemaWriter schema(std::move(defaults), requireRuled);
    describe(schema);
    return schema.result();
}

}  // namespace engine
