// Walks each component's fields with their rules and notes every ruled field and what is
// wrong with it. Lengths compared across fields are settled when the enclosing describe ends.
#include "engine/scene/FieldRules.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/NumberText.h"
#include "engine/core/Object.h"
#include "engine/scene/LoadErrors.h"

namespace engine {

namespace {

// Visits the fields of one component after another and appends an entry to out_ for each field
// whose rule it checks, whether the rule holds or not. fieldPath_ grows and shrinks with the
// visit, and scopes_ holds one entry per describe() in progress, so a nested group compares its
// lists only with its own.
class RuleWalker final : public FieldVisitor {
public:
    explicit RuleWalker(std::vector<RuledField>& out) : out_(out) {}

    void component(const std::string& objectPath, Component& component) {
        objectPath_ = objectPath;
        // The path starts at the type name and each field adds to it: "LevelManager", then
        // "LevelManager.crew".
        fieldPath_.assign(component.typeName());
        // Visiting a list writes to scopes_.back(), so a scope must be open before describe()
        // runs. closeScope() then settles the paired lengths and removes it.
        scopes_.emplace_back();
        component.describe(*this);
        closeScope();
    }

    void visit(const char* name, bool&) override { plain(name); }
    void visit(const char* name, int&) override { plain(name); }
    void visit(const char* name, float& value) override { number(name, {value}); }
    void visit(const char* name, std::string&) override { plain(name); }
    void visit(const char* name, Vec2& value) override { number(name, {value.x, value.y}); }
    void visit(const char* name, Vec3& value) override { number(name, {value.x, value.y, value.z}); }
    void visit(const char* name, Color&) override { plain(name); }

    void visit(const char* name, ReferenceField& value) override {
        Field f(*this, name);
        // Optional references are not noted, even when set. References in a ruled list arrive here
        // as required through Field.
        if (!f.rule.required) return;
        const Object* target = value.target(value.ref);
        std::string problem;
        // Only the first failing test is reported, and the null test must come first because the
        // others read the target. With a rule of 3 children, a target that has 2 fails the second
        // test and is named by its path.
        if (!target)
            problem = std::string("must point at ") + article(value.targetType) + value.targetType + ", but is not set";
        else if (target->childCount() < f.rule.children)
            problem = "must point at an object with at least " + std::to_string(f.rule.children) + " children, \"" +
                      target->path() + "\" has " + std::to_string(target->childCount());
        else if (f.rule.carries.typeName && !f.rule.carries.isOn(*target))
            problem = std::string("must point at an object with ") + article(f.rule.carries.typeName) +
                      f.rule.carries.typeName + ", \"" + target->path() + "\" has none";
        note(f.rule, target ? target->childCount() : 0, problem);
    }

    void visit(const char* name, TemplateRef& value) override {
        Field f(*this, name);
        if (f.rule.required) note(f.rule, 0, value.empty() ? "must name a template, but is not set" : "");
    }

    void visit(const char* name, ListField& value) override {
        Field f(*this, name);
        std::size_t length = value.size(value.list);
        // Every list is recorded, ruled or not, because another list in the same scope may have to
        // match its length.
        scopes_.back().lists.push_back({name, length});
        // A list whose rule asks only that its elements carry a component gets no entry itself;
        // the entries come from its elements.
        if (f.rule.atLeast > 0 || f.rule.sameLengthAs) {
            std::string problem;
            if (length < f.rule.atLeast)
                problem = "needs at least " + elements(f.rule.atLeast) + ", has " + std::to_string(length);
            note(f.rule, length, problem);
            // The pairing keeps an index and not a pointer, since the elements visited next may
            // add to out_ and move its storage. The entry just noted is the last one.
            if (f.rule.sameLengthAs) scopes_.back().pairs.push_back({out_.size() - 1, f.rule.sameLengthAs});
        }
        // Once the list has a rule, its elements count as required, so an empty reference among
        // them is a problem.
        bool indexed = f.rule.any();
        for (std::size_t i = 0; i < length; ++i) {
            std::size_t at = fieldPath_.size();
            fieldPath_ += "[" + std::to_string(i) + "]";
            // Set again for each element, because the first Field built during the visit takes
            // both values and clears them. Fields inside a group element are thus treated as
            // ordinary fields, with their own rules.
            element_ = indexed ? Element::OfIndexedList : Element::OfList;
            elementCarries_ = f.rule.carries;
            value.element(value.list, i, *this, name);
            // Clears the mark in case the visit built no Field, so that it cannot reach a field
            // after the list.
            element_ = Element::None;
            fieldPath_.resize(at);
        }
    }

    void visit(const char* name, StructField& value) override {
        Field f(*this, name);
        // The group's lists get a scope of their own: a list in it cannot be paired with one
        // outside, nor the other way round.
        scopes_.emplace_back();
        value.describe(value.value, *this);
        closeScope();
    }

private:
    enum class Element { None, OfList, OfIndexedList };

    // The field being visited: its rule and its name in the path, for the length of the visit.
    struct Field {
        // The path length is saved before the name is added, so the destructor can cut the path
        // back however the visit returns.
        Field(RuleWalker& walker, const char* name) : walker(walker), at(walker.fieldPath_.size()) {
            rule = walker.takeRule();
            Element element = std::exchange(walker.element_, Element::None);
            if (element == Element::OfIndexedList) rule.required = true;
            // An element takes the component need of its list in place of its own rule's.
            if (element != Element::None) rule.carries = std::exchange(walker.elementCarries_, ComponentNeed{});
            // An element already has its "[2]" in the path from the list's loop, so the name is
            // added only for other fields. A group's field then gives
            // "OrderFood.balloons[2].sprite".
            if (element == Element::None) walker.fieldPath_ += std::string(".") + name;
        }
        ~Field() { walker.fieldPath_.resize(at); }
        // A copy would cut the shared path again at the end of its own life.
        Field(const Field&) = delete;
        Field& operator=(const Field&) = delete;

        RuleWalker& walker;
        std::size_t at;
        FieldRule rule;
    };

    struct ListLength {
        const char* name;
        std::size_t length;
    };
    struct Pairing {
        std::size_t noted;  // index in out_ of the list that must match
        const char* other;
    };
    // The fields of one describe(): lists seen so far, and lists whose length waits on another.
    struct Scope {
        std::vector<ListLength> lists;
        std::vector<Pairing> pairs;
    };

    static std::string elements(std::size_t n) { return std::to_string(n) + (n == 1 ? " element" : " elements"); }
    static const char* article(const char* type) { return std::strchr("AEIOU", type[0]) ? "an " : "a "; }

    // Takes the rule and any element mark through Field but notes nothing, since these kinds of
    // field have no check here.
    void plain(const char* name) { Field f(*this, name); }

    // A number, or the coordinates of a vector.
    void number(const char* name, std::initializer_list<float> value) {
        Field f(*this, name);
        if (f.rule.magnitude <= 0) return;
        std::string problem;
        // The test is written as "not within" because every comparison with NaN is false, so a NaN
        // is reported too. With a magnitude of 90, a vector with one coordinate of 95 fails as a
        // whole and all its coordinates are listed.
        if (std::any_of(value.begin(), value.end(), [&](float x) { return !(std::fabs(x) <= f.rule.magnitude); })) {
            const std::string most = NumberText::general(f.rule.magnitude, 6);
            problem = "must lie between -" + most + " and " + most + ", is ";
            if (value.size() > 1) problem += "[";
            for (const float* x = value.begin(); x != value.end(); ++x)
                problem += (x == value.begin() ? "" : ", ") + NumberText::general(*x, 6);
            if (value.size() > 1) problem += "]";
        }
        note(f.rule, 0, problem);
    }

    void note(FieldRule rule, std::size_t length, std::string problem) {
        // Uses the current paths, so it must be called while the visit's Field is still alive.
        out_.push_back({objectPath_, fieldPath_, rule, length, std::move(problem)});
    }

    // Paired lengths wait until here because the other list may be described after the one that
    // names it.
    void closeScope() {
        Scope scope = std::move(scopes_.back());
        scopes_.pop_back();
        for (const Pairing& p : scope.pairs) {
            RuledField& list = out_[p.noted];
            auto other = std::find_if(scope.lists.begin(), scope.lists.end(),
                                      [&](const ListLength& l) { return std::strcmp(l.name, p.other) == 0; });
            // A list that is already too short keeps that message, so each entry has at most one
            // problem.
            if (!list.problem.empty()) continue;
            if (other == scope.lists.end())
                list.problem = std::string("should be as long as ") + p.other + ", but there is no list " + p.other;
            else if (other->length != list.length)
                list.problem = "needs as many elements as " + std::string(p.other) + " (" +
                               std::to_string(other->length) + "), has " + std::to_string(list.length);
        }
    }

    std::vector<RuledField>& out_;
    std::string objectPath_;
    std::string fieldPath_;
    std::vector<Scope> scopes_;
    Element element_ = Element::None;
    ComponentNeed elementCarries_;  // what each element of the list being walked must point at
};

void walkTree(RuleWalker& walker, Object& object, const std::string& parentPath) {
    std::string path = parentPath + "/" + object.name();
    // An object's components come before its children, which gives the find order of the entries.
    // Paths grow from the root: "/Cabin", then "/Cabin/Crew".
    for (auto& c : object.components()) walker.component(path, *c);
    for (std::size_t i = 0; i < object.childCount(); ++i) walkTree(walker, *object.child(i), path);
}

}  // namespace

std::vector<RuledField> FieldRules::collect(const std::vector<Object*>& roots) {
    std::vector<RuledField> out;
    // The walker writes into out by reference, and one walker serves all the roots, so their
    // entries follow each other in the order of the roots.
    RuleWalker walker(out);
    for (Object* root : roots) walkTree(walker, *root, "");
    return out;
}

bool FieldRules::check(const std::vector<Object*>& roots, const std::string& file, std::string& error) {
    LoadErrors broken;
    // collect() also returns the fields whose rule holds; those have an empty problem and are
    // passed over.
    for (const RuledField& f : collect(roots))
        if (!f.problem.empty()) broken.add(file + ": " + f.objectPath + ": " + f.field + ": " + f.problem);
    if (broken.empty()) return true;
    // error is written only on failure, so a caller's text stays as it was when all rules hold.
    error = broken.text();
    return false;
}

}  // namespace engine
