// The UI types as scene files see them: each is made by its type name and lists the fields a
// designer sets, nested ones (click operations, trigger entries) included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"

using namespace engine;

namespace {

// Writes "name" for each field, "list[i].name" inside lists and "outer.inner" inside structs.
class FieldNames : public FieldVisitor {
public:
    // Kept in the order visited, so the comparisons below fail on a changed field order as well as
    // on a missing field.
    std::vector<std::string> names;

    void visit(const char* n, bool&) override { add(n); }
    void visit(const char* n, int&) override { add(n); }
    void visit(const char* n, float&) override { add(n); }
    void visit(const char* n, std::string&) override { add(n); }
    void visit(const char* n, Vec2&) override { add(n); }
    void visit(const char* n, Vec3&) override { add(n); }
    void visit(const char* n, Color&) override { add(n); }
    void visit(const char* n, ReferenceField&) override { add(n); }
    // The list writes its own name first, then its elements' fields under "name[].". No index is
    // written, so two elements would give the same names twice, and an empty list gives its own
    // name alone.
    void visit(const char* n, ListField& list) override {
        add(n);
        std::string saved = prefix_;
        prefix_ += std::string(n) + "[].";
        // Elements are visited with an empty name because the prefix already ends in "[]."; with
        // one operation, `onClick` gives "onClick" and then "onClick[].target".
        for (std::size_t i = 0; i < list.size(list.list); ++i) list.element(list.list, i, *this, "");
        prefix_ = saved;
    }
    void visit(const char* n, StructField& s) override {
        std::string saved = prefix_;
        // A struct writes no name of its own, only a prefix for its fields. An unnamed list
        // element must add nothing here, or its fields would read "onClick[]..target".
        if (*n) prefix_ += std::string(n) + ".";
        s.describe(s.value, *this);
        // Restored so that fields listed after this struct don't inherit its prefix.
        prefix_ = saved;
    }

private:
    void add(const char* n) { names.push_back(prefix_ + n); }
    std::string prefix_;
};

using Names = std::vector<std::string>;

Names fieldsOf(Component& c) {
    FieldNames f;
    c.describe(f);
    return f.names;
}

}  // namespace

TEST(UiSceneFieldsTest, EveryUiTypeIsMadeByItsNameAndListsItsFields) {
    struct TypeCase {
        const char* type;
        Names fields;
    };
    // Components fresh from the registry have empty lists, so "onClick" and "entries" appear here
    // without nested names.
    const TypeCase cases[] = {
        {"Canvas", {"sortOrder", "clickSound"}},
        {"RectTransform", {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta", "minimumPoints"}},
        {"Image", {"color", "cornerRadius", "raycastTarget"}},
        {"Text",
         {"text", "fontSize", "color", "horizontalAlignment", "verticalAlignment", "bold", "outlineColor",
          "outlineWidth", "raycastTarget"}},
        {"Button", {"interactable", "onClick"}},
        {"EventTrigger", {"entries"}},
    };
    ComponentRegistry registry;
    registerEngineComponents(registry);
    for (const TypeCase& c : cases) {
        std::unique_ptr<Component> made = registry.create(c.type);
        // Stops the test here, since the next lines dereference the pointer.
        ASSERT_TRUE(made) << c.type;
        EXPECT_EQ(made->typeName(), c.type);
        EXPECT_EQ(fieldsOf(*made), c.fields) << c.type;
    }
}

TEST(UiSceneFieldsTest, ClickOperationsAndTriggerEntriesNestTheirFields) {
    Button button;
    // Nested names show only for elements that exist, so one default operation is enough to list
    // its three fields.
    button.onClick.sceneActions().resize(1);
    EXPECT_EQ(fieldsOf(button),
              (Names{"interactable", "onClick", "onClick[].target", "onClick[].component", "onClick[].operation"}));

    EventTrigger trigger;
    trigger.entries.resize(1);
    // Both levels need an element. The prefix grows from "entries[]." to "entries[].actions[]."
    // and shrinks back as each visit returns.
    trigger.entries[0].listeners.sceneActions().resize(1);
    EXPECT_EQ(fieldsOf(trigger),
              (Names{"entries", "entries[].eventType", "entries[].actions", "entries[].actions[].target",
                     "entries[].actions[].component", "entries[].actions[].operation"}));
}
