// A visitor writing one table row per field, nested groups of fields and the fields of a
// list's elements as rows of their own ("trim.width", "balloons[].sprite"); defaults are the
// values of a fresh component as the dump writes them.
#include "engine/scene/FieldReference.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/NumberText.h"
#include "engine/scene/JsonFieldWriter.h"
#include "engine/scene/ObjectHeader.h"

namespace engine {

using nlohmann::ordered_json;

namespace {

// The five columns here must match, in number and order, the five cells that writeRow puts in each
// row.
constexpr const char* kTableHead = "| field | type | default | rule | description |\n|---|---|---|---|---|\n";

// Text for a table cell: no line breaks, and "|" kept from ending the cell.
std::string cell(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '|') out += "\\|";
        else if (c == '\n')
            out += ' ';
        else
            out += c;
    }
    return out;
}

// A value on one line as a file writes it: [1, 0.5], with no ".0" on whole numbers.
std::string compact(const ordered_json& value) {
    // A whole number held as a float loses its fraction: 2.0 comes out as "2", while 0.5 goes
    // through dump() unchanged.
    if (value.is_number_float()) {
        double number = value.get<double>();
        if (number == static_cast<double>(static_cast<long long>(number)))
            return std::to_string(static_cast<long long>(number));
        return value.dump();
    }
    if (value.is_array() || value.is_object()) {
        std::string out = value.is_array() ? "[" : "{";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            out += first ? "" : ", ";
            first = false;
            // The key goes through dump() as a JSON string, so it gets its quotes and escapes as
            // in a file.
            if (value.is_object()) out += ordered_json(it.key()).dump() + ": ";
            out += compact(*it);
        }
        return out + (value.is_array() ? "]" : "}");
    }
    return value.dump();
}

// Empty text stays empty, so a field without a default leaves a blank cell instead of a bare pair
// of backticks.
std::string inCode(const std::string& text) { return text.empty() ? "" : "`" + text + "`"; }

// The rule in words, for the rule column.
std::string ruleInWords(const FieldRule& rule, bool elementsSet) {
    // Each part stands by itself and the parts are joined with "; ", as in "at least 2 elements;
    // no element null".
    std::vector<std::string> parts;
    // The plain word is left out when a child count or a carried component applies, because those
    // phrases already begin with "required".
    if (rule.required && rule.children == 0 && !rule.carries.typeName) parts.emplace_back("required");
    if (rule.children > 0)
        parts.push_back("required, an object with at least " + std::to_string(rule.children) + " children");
    if (rule.carries.typeName) parts.push_back(std::string("required, an object with a ") + rule.carries.typeName);
    if (rule.atLeast > 0) parts.push_back("at least " + std::to_string(rule.atLeast) + " elements");
    if (rule.sameLengthAs) parts.push_back(std::string("as long as ") + rule.sameLengthAs);
    if (elementsSet) parts.emplace_back("no element null");
    // A magnitude of zero means the number has no limit, so no range is written.
    if (rule.magnitude > 0) {
        const std::string most = NumberText::general(rule.magnitude, 6);
        parts.push_back("from -" + most + " to " + most);
    }
    std::string words;
    for (const std::string& part : parts) words += (words.empty() ? "" : "; ") + part;
    return words;
}

// Writes the table rows of one describe() call. Groups and list elements get a RowWriter of their
// own with a longer prefix. A writer for a list element writes no row for the element itself; it
// keeps the element's type in elementType_ for the list's writer to read, and only the fields of a
// group become rows.
class RowWriter final : public FieldVisitor {
public:
    RowWriter(std::string& out, ordered_json defaults, std::string prefix, const LayerNames& layers)
        : out_(out), defaults_(std::move(defaults)), prefix_(std::move(prefix)), layers_(layers) {}

    void visit(const char* name, bool&) override { row(name, "flag"); }
    void visit(const char* name, int&) override { row(name, "whole number"); }
    void visit(const char* name, float&) override { row(name, "number"); }
    void visit(const char* name, std::string&) override { row(name, "text"); }
    void visit(const char* name, Vec2&) override { row(name, "2D vector"); }
    void visit(const char* name, Vec3&) override { row(name, "3D vector"); }
    void visit(const char* name, Color&) override { row(name, "colour"); }
    void visit(const char* name, TemplateRef&) override { row(name, "template name"); }
    void visit(const char* name, Layer&) override { row(name, "layer"); }
    void visit(const char* name, LayerMask&) override { row(name, "layer mask"); }
    void visit(const char* name, ReferenceField& value) override {
        const std::string target = value.targetType;
        const bool vowel = std::string("AEIOU").find(target[0]) != std::string::npos;
        // Read by the list's writer after the element walk, to decide whether "no element null"
        // can apply.
        elementIsReference_ = true;
        row(name, target == "Object" ? "reference to an object"
                                     : std::string("reference to a") + (vowel ? "n " : " ") + target);
    }
    void visit(const char* name, EnumField& value) override {
        std::string names;
        for (std::size_t i = 0; i < value.names.count; ++i)
            names += std::string(i == 0 ? "" : ", ") + "`" + value.names.names[i] + "`";
        row(name, std::string(value.names.type) + ": " + names);
    }

    void visit(const char* name, ListField& value) override {
        FieldRule rule = takeRule();
        const char* description = takeDescription();
        // The element type can only be learned by visiting an element, so an empty list is given
        // one for the walk. The old count is put back below, which leaves the described object
        // with the length it came with.
        std::size_t count = value.size(value.list);
        if (count == 0) value.resize(value.list, 1);
        // The elements' type from the first element, written to a row of its own and taken back.
        std::string elementRows;
        // The element rows go to a separate string because the list's own row, which needs the
        // type found here, must come before them. For a list "balloons" the prefix becomes
        // "balloons[].", so a field "sprite" of its groups is listed as "balloons[].sprite".
        RowWriter elements(elementRows, ordered_json::object(), prefix_ + name + "[].", layers_);
        elements.element_ = true;
        value.element(value.list, 0, elements, name);
        value.resize(value.list, count);
        // A list with a least length or a paired length must not hold empty references. The rule
        // is worded only when the elements are references; a list of numbers with the same rule
        // gets no such note.
        const bool indexed = rule.atLeast > 0 || rule.sameLengthAs;
        writeRow(name, "list of " + elements.elementType_, rule, indexed && elements.elementIsReference_, description);
        out_ += elementRows;
    }

    void visit(const char* name, StructField& value) override {
        FieldRule rule = takeRule();
        const char* description = takeDescription();
        // The defaults of the inner fields are read from the group itself and not from defaults_,
        // since the writer for a list element starts with an empty defaults_ and would have none
        // to pass on.
        ordered_json defaults = ordered_json::object();
        JsonFieldWriter writer(defaults, &layers_);
        value.describe(value.value, writer);
        // A group that is a list element has no row of its own, and its prefix already ends in
        // "[].", so the name is not added again. Otherwise the group gets a row first and its name
        // joins the prefix: "trim" with a field "width" gives "trim.width".
        if (element_) {
            elementType_ = "groups of fields";
        } else {
            writeRow(name, "group of fields", rule, false, description);
        }
        RowWriter inner(out_, std::move(defaults), element_ ? prefix_ : prefix_ + name + ".", layers_);
        value.describe(value.value, inner);
    }

private:
    void row(const char* name, const std::string& type) {
        FieldRule rule = takeRule();
        const char* description = takeDescription();
        // The list's writer makes the row for its elements, so only the type is handed back.
        if (element_) {
            elementType_ = type;
            return;
        }
        writeRow(name, type, rule, false, description);
    }

    void writeRow(const char* name, const std::string& type, const FieldRule& rule, bool elementsSet,
                  const char* description) {
        // defaults_ is const, and reading a missing key from a const JSON object is undefined, so
        // contains() must come first. A field without a default gets an empty cell.
        std::string value = defaults_.contains(name) ? compact(defaults_[name]) : "";
        out_ += "| " + inCode(prefix_ + name) + " | " + cell(type) + " | " + cell(inCode(value)) + " | " +
                cell(ruleInWords(rule, elementsSet)) + " | " + cell(description ? description : "") + " |\n";
    }

    // Shared with the writers of nested groups, which append straight after the group's own row.
    std::string& out_;
    const ordered_json defaults_;
    const std::string prefix_;
    const LayerNames& layers_;
    bool element_ = false;
    std::string elementType_;  // for a list's element: its type
    bool elementIsReference_ = false;
};

// The rows of one describe(), defaults taken from a first walk with the dump's writer.
template <class Describe>
std::string rows(Describe&& describe, const LayerNames& layers) {
    // describe runs twice over the same object, first to collect the values and then to write the
    // rows. The order matters: the second walk looks up each default by field name in what the
    // first one gathered.
    ordered_json defaults = ordered_json::object();
    JsonFieldWriter writer(defaults, &layers);
    describe(writer);
    std::string out;
    RowWriter row(out, std::move(defaults), "", layers);
    describe(row);
    return out;
}

}  // namespace

std::string FieldReference::page(const std::string& title, const std::vector<std::string>& types,
                                 const ComponentRegistry& registry, const LayerNames& layers) {
    std::string out = "# " + title + "\n";
    for (const std::string& type : types) {
        // Each type must be one the registry can create, as the component is used at once. Its
        // untouched values become the defaults in the table.
        std::unique_ptr<Component> component = registry.create(type);
        out += "\n## " + type + "\n\n" + kTableHead;
        out += rows(
            [&](FieldVisitor& v) {
                // The enabled flag is passed by hand ahead of describe(), which makes it the first
                // row. The visitor gets a local copy, so the component's own flag is not touched.
                bool enabled = component->enabled();
                v("enabled", enabled, "false places the component disabled");
                component->describe(v);
            },
            layers);
    }
    return out;
}

std::string FieldReference::objectTable(const LayerNames& layers) {
    // A newly made header supplies the defaults, as a fresh component does for its page.
    ObjectHeader header;
    return kTableHead + rows([&](FieldVisitor& v) { header.describe(v); }, layers);
}

}  // namespace engine
