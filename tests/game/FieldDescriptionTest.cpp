// Every field a scene file can set, of every component type of the engine and the game, says
// in a line what it is for: the schemas and the field reference show that line to designers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "game/GameComponents.h"

namespace {

// Notes every field, nested ones included, that is visited without its description.
class UndescribedFields final : public engine::FieldVisitor {
public:
    std::vector<std::string> missing;
    std::string path;

    void visit(const char* name, bool&) override { check(name); }
    void visit(const char* name, int&) override { check(name); }
    void visit(const char* name, float&) override { check(name); }
    void visit(const char* name, std::string&) override { check(name); }
    void visit(const char* name, engine::Vec2&) override { check(name); }
    void visit(const char* name, engine::Vec3&) override { check(name); }
    void visit(const char* name, engine::Color&) override { check(name); }
    void visit(const char* name, engine::ReferenceField&) override { check(name); }
    void visit(const char* name, engine::TemplateRef&) override { check(name); }
    void visit(const char* name, engine::EnumField&) override { check(name); }
    void visit(const char* name, engine::Layer&) override { check(name); }
    void visit(const char* name, engine::LayerMask&) override { check(name); }
    void visit(const char* name, engine::ListField& value) override {
        check(name);
        if (value.size(value.list) == 0) value.resize(value.list, 1);
        element_ = true;
        value.element(value.list, 0, *this, name);
        element_ = false;
    }
    void visit(const char* name, engine::StructField& value) override {
        std::string outer = path;
        if (!check(name)) return;
        path = outer + "." + name;
        value.describe(value.value, *this);
        path = outer;
    }

private:
    // False for a list's element, whose description is its list's.
    bool check(const char* name) {
        const char* description = takeDescription();
        if (std::exchange(element_, false)) return true;
        if (!description || !*description) missing.push_back(path + "." + name);
        return true;
    }
    bool element_ = false;
};

}  // namespace

TEST(FieldDescriptionTest, EveryFieldOfEveryComponentTypeHasADescription) {
    engine::ComponentRegistry registry;
    engine::registerEngineComponents(registry);
    registerGameComponents(registry);
    std::vector<std::string> missing;
    for (const std::string& type : registry.typeNames()) {
        UndescribedFields fields;
        fields.path = type;
        registry.create(type)->describe(fields);
        missing.insert(missing.end(), fields.missing.begin(), fields.missing.end());
    }
    std::string list;
    for (const std::string& field : missing) list += "\n  " + field;
    EXPECT_TRUE(missing.empty()) << missing.size() << " fields without a description:" << list;
}
