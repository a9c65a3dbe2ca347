// Asks each component of a built tree for its needs and looks for each where it is said to be;
// needs by tag are settled once every object of the trees has been seen.
#include "engine/scene/ComponentNeeds.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/LoadErrors.h"

namespace engine {

namespace {

// A component that finds objects by tag and takes a component from each, or one that needs
// something somewhere in its scene.
struct TagFinder {
    std::string path;  // "/Boarding/AirChair"
    std::string_view type;
    PlacedNeed need;
};

// An object that meets a need: one carrying its component type and having its tag, for a need
// that names them.
bool meets(const Object& object, const PlacedNeed& placed) {
    return (!placed.need.typeName || placed.need.isOn(object)) && (!placed.tag || object.compareTag(placed.tag));
}

bool inSubtree(const Object& object, const PlacedNeed& placed) {
    if (meets(object, placed)) return true;
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (inSubtree(*object.child(i), placed)) return true;
    return false;
}

// "a FoodObjectManager", "an object tagged \"Target\"", "an object tagged \"Target\" with a
// trigger Collider".
std::string wanted(const PlacedNeed& placed) {
    if (!placed.tag) return placed.need.typeName;
    std::string out = std::string("an object tagged \"") + placed.tag + "\"";
    return placed.need.typeName ? out + " with a " + placed.need.typeName : out;
}

class NeedWalker final : public FieldVisitor {
public:
    void visit(const char*, bool&) override {}
    void visit(const char*, int&) override {}
    void visit(const char*, float&) override {}
    void visit(const char*, std::string&) override {}
    void visit(const char*, Vec2&) override {}
    void visit(const char*, Vec3&) override {}
    void visit(const char*, Color&) override {}
    void visit(const char*, ReferenceField&) override {}
    void visit(const char*, ListField&) override {}
    void visit(const char*, StructField&) override {}

    // The needs of every component of `object`'s tree, each one not met noted.
    void walk(Object& object, const std::string& parentPath) {
        path_ = parentPath + "/" + object.name();
        object_ = &object;
        for (auto& c : object.components()) {
            component_ = c.get();
            c->describe(*this);
        }
        const std::string path = path_;
        for (std::size_t i = 0; i < object.childCount(); ++i) walk(*object.child(i), path);
    }

    void visitNeed(const PlacedNeed& placed) override {
        const ComponentNeed& need = placed.need;
        switch (placed.place) {
            case PlacedNeed::Place::OwnObject:
                if (!need.isOn(*object_))
                    fail(path_, component_->typeName(),
                         std::string("needs ") + need.typeName + " beside it on its object, which has none");
                break;
            case PlacedNeed::Place::OwnSubtree:
                if (!inSubtree(*object_, placed))
                    fail(path_, component_->typeName(),
                         "needs " + wanted(placed) + " on its object or one below it, and none of them " +
                             (need.typeName && !placed.tag ? "has one" : "is"));
                break;
            case PlacedNeed::Place::Tagged: finders.push_back({path_, component_->typeName(), placed}); break;
            case PlacedNeed::Place::Scene: sceneNeeds.push_back({path_, component_->typeName(), placed}); break;
        }
    }

    // The objects tagged for `finder` must be those that carry what it takes from them; an
    // object is named once per tag, however many components find by it.
    void checkTagged(const TagFinder& finder, Object& object, const std::string& parentPath) {
        const std::string path = parentPath + "/" + object.name();
        const bool tagged = object.compareTag(finder.need.tag);
        const bool carries = finder.need.need.isOn(object);
        const std::string finds = std::string(finder.type) + " on " + finder.path + " finds by";
        const std::string seen = path + "\n" + finder.need.tag;
        if ((tagged != carries) && std::find(named_.begin(), named_.end(), seen) == named_.end()) {
            named_.push_back(seen);
            if (tagged)
                fail(path, "",
                     std::string("is tagged \"") + finder.need.tag + "\", which " + finds + ", but has no " +
                         finder.need.need.typeName);
            else
                fail(path, finder.need.need.typeName,
                     std::string("must be tagged \"") + finder.need.tag + "\", the tag " + finds +
                         ", but is tagged \"" + object.tag() + "\"");
        }
        for (std::size_t i = 0; i < object.childCount(); ++i) checkTagged(finder, *object.child(i), path);
    }

    // A need somewhere in the scene must be met by one object of the trees of `roots`.
    void checkScene(const TagFinder& finder, const std::vector<Object*>& roots) {
        for (Object* root : roots)
            if (inSubtree(*root, finder.need)) return;
        fail(finder.path, finder.type,
             "needs " + wanted(finder.need) + " somewhere in its scene, and no object of the file " +
                 (finder.need.need.typeName && !finder.need.tag ? "holds one" : "is"));
    }

    std::vector<TagFinder> finders;
    std::vector<TagFinder> sceneNeeds;
    std::vector<std::string> problems;  // "<object path>: <component>: <what is missing>"

private:
    void fail(const std::string& path, std::string_view component, const std::string& what) {
        problems.push_back(path + ": " + (component.empty() ? "" : std::string(component) + ": ") + what);
    }

    std::vector<std::string> named_;  // "<object path>\n<tag>" of each object named for a tag
    std::string path_;
    Object* object_ = nullptr;
    Component* component_ = nullptr;
};

}  // namespace

bool ComponentNeeds::check(const std::vector<Object*>& roots, const std::string& file, std::string& error,
                           bool wholeScene) {
    NeedWalker walker;
    for (Object* root : roots) walker.walk(*root, "");
    for (const TagFinder& finder : walker.finders)
        for (Object* root : roots) walker.checkTagged(finder, *root, "");
    if (wholeScene)
        for (const TagFinder& need : walker.sceneNeeds) walker.checkScene(need, roots);
    if (walker.problems.empty()) return true;
    LoadErrors unmet;
    for (const std::string& problem : walker.problems) unmet.add(file + ": " + problem);
    error = unmet.text();
    return false;
}

}  // namespace engine
