// Asks each component of a built tree for its needs and looks for each where it is said to be;
// needs by tag are settled once every object of the trees has been seen.
#include "engine/scene/ComponentNeeds.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

namespace {

// A component that finds objects by tag and takes a component from each, or one that needs
// something somewhere in its scene.
struct TagFinder {
    std::string path;  // "/Boarding/AirChair"
    std::string_view type;
    PlacedNeed need;
};

// An object that meets a need: one carrying its component type, or for a need by tag alone, one
// with that tag.
bool meets(const Object& object, const PlacedNeed& placed) {
    return placed.need.typeName ? placed.need.isOn(object) : object.compareTag(placed.tag);
}

bool inSubtree(const Object& object, const PlacedNeed& placed) {
    if (meets(object, placed)) return true;
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (inSubtree(*object.child(i), placed)) return true;
    return false;
}

// "a FoodObjectManager", "an object tagged \"Target\"".
std::string wanted(const PlacedNeed& placed) {
    return placed.need.typeName ? std::string(placed.need.typeName)
                                : std::string("an object tagged \"") + placed.tag + "\"";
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

    // The needs of every component of `object`'s tree; false at the first one not met.
    bool walk(Object& object, const std::string& parentPath) {
        path_ = parentPath + "/" + object.name();
        object_ = &object;
        for (auto& c : object.components()) {
            component_ = c.get();
            c->describe(*this);
            if (!problem.empty()) return false;
        }
        const std::string path = path_;
        for (std::size_t i = 0; i < object.childCount(); ++i)
            if (!walk(*object.child(i), path)) return false;
        return true;
    }

    void visitNeed(const PlacedNeed& placed) override {
        if (!problem.empty()) return;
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
                             (need.typeName ? "has one" : "is"));
                break;
            case PlacedNeed::Place::Tagged: finders.push_back({path_, component_->typeName(), placed}); break;
            case PlacedNeed::Place::Scene: sceneNeeds.push_back({path_, component_->typeName(), placed}); break;
        }
    }

    // The objects tagged for `finder` must be those that carry what it takes from them.
    bool checkTagged(const TagFinder& finder, Object& object, const std::string& parentPath) {
        const std::string path = parentPath + "/" + object.name();
        const bool tagged = object.compareTag(finder.need.tag);
        const bool carries = finder.need.need.isOn(object);
        const std::string finds = std::string(finder.type) + " on " + finder.path + " finds by";
        if (tagged && !carries)
            return fail(path, "",
                        std::string("is tagged \"") + finder.need.tag + "\", which " + finds + ", but has no " +
                            finder.need.need.typeName);
        if (carries && !tagged)
            return fail(path, finder.need.need.typeName,
                        std::string("must be tagged \"") + finder.need.tag + "\", the tag " + finds +
                            ", but is tagged \"" + object.tag() + "\"");
        for (std::size_t i = 0; i < object.childCount(); ++i)
            if (!checkTagged(finder, *object.child(i), path)) return false;
        return true;
    }

    // A need somewhere in the scene must be met by one object of the trees of `roots`.
    bool checkScene(const TagFinder& finder, const std::vector<Object*>& roots) {
        for (Object* root : roots)
            if (inSubtree(*root, finder.need)) return true;
        return fail(finder.path, finder.type,
                    "needs " + wanted(finder.need) + " somewhere in its scene, and no object of the file " +
                        (finder.need.need.typeName ? "holds one" : "is"));
    }

    std::vector<TagFinder> finders;
    std::vector<TagFinder> sceneNeeds;
    std::string problem;  // "<object path>: <component>: <what is missing>"

private:
    bool fail(const std::string& path, std::string_view component, const std::string& what) {
        problem = path + ": " + (component.empty() ? "" : std::string(component) + ": ") + what;
        return false;
    }

    std::string path_;
    Object* object_ = nullptr;
    Component* component_ = nullptr;
};

}  // namespace

bool ComponentNeeds::check(const std::vector<Object*>& roots, const std::string& file, std::string& error,
                           bool wholeScene) {
    NeedWalker walker;
    bool met = true;
    for (Object* root : roots) met = met && walker.walk(*root, "");
    for (const TagFinder& finder : walker.finders)
        for (Object* root : roots) met = met && walker.checkTagged(finder, *root, "");
    if (wholeScene)
        for (const TagFinder& need : walker.sceneNeeds) met = met && walker.checkScene(need, roots);
    if (met) return true;
    error = file + ": " + walker.problem;
    return false;
}

}  // namespace engine
