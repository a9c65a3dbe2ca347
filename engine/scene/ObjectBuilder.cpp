// Building objects from file nodes. Messages name the file, the object's path in the file and
// the field: "scenes/level.json: /Cabin/Seat3A: Seat.ticketId: expected a whole number, got "4"".
#include "engine/scene/ObjectBuilder.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/ObjectHeader.h"
#include "engine/scene/TemplateLibrary.h"

namespace engine {

namespace {

// "/Root/Child" among the trees of `roots`; the first match when siblings share a name.
Object* findByPath(const std::vector<Object*>& roots, std::string_view path) {
    path.remove_prefix(1);  // every reference path starts with '/'
    // For "/Cabin/Seat3A" the text left is "Cabin/Seat3A": slash is 5, the root's name "Cabin" and
    // the rest "Seat3A". For "/Cabin" slash is npos, so substr takes the whole text as the root's
    // name.
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (Object* root : roots) {
        if (root->name() != rootName) continue;
        if (slash == std::string_view::npos) return root;
        // A root of the right name that lacks the rest of the path does not end the search: a
        // later root may share the name and have it.
        if (Object* found = root->findPath(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Used for paths and messages before the header has been checked, so a name that is absent or not
// a text gives the fallback instead of a mistake.
std::string nameIn(const JsonValue& node, const std::string& fallback) {
    const JsonValue* name = node.find("name");
    return name && name->isText() ? name->text() : fallback;
}

// With two components of one type on an object, the first in its list is the one a "set" key
// reaches. The object keeps ownership of what is returned.
Component* firstOfType(const Object& object, std::string_view type) {
    for (auto& c : object.components())
        if (c->typeName() == type) return c.get();
    return nullptr;
}

// A key of an instance's "set": "Child/Path/Component.field.subfield".
struct SetKey {
    std::string childPath;  // empty: the instance's root
    std::string type;
    std::vector<std::string> fieldPath;
};

// Splits at the last '/', then at each '.' after it: "Arm/Hand/Light.color.r" gives the child path
// "Arm/Hand", the type "Light" and the fields "color" and "r". False when there is no dot, no type
// before it or an empty field name; `out` may then be partly filled.
bool parseSetKey(const std::string& key, SetKey& out) {
    std::size_t slash = key.rfind('/');
    out.childPath = slash == std::string::npos ? "" : key.substr(0, slash);
    std::string_view rest = std::string_view(key).substr(slash == std::string::npos ? 0 : slash + 1);
    std::size_t dot = rest.find('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    out.type = rest.substr(0, dot);
    // applyOverrides parses key after key into the same SetKey, so the fields of the one before
    // must go.
    out.fieldPath.clear();
    for (std::size_t start = dot + 1;;) {
        // Clamping npos to the size lets the last field go the way of the others. In "Light."
        // start and size are both 6, so end equals start and the key is refused.
        std::size_t end = std::min(rest.find('.', start), rest.size());
        if (end == start) return false;
        out.fieldPath.emplace_back(rest.substr(start, end - start));
        if (end == rest.size()) return true;
        start = end + 1;
    }
}

}  // namespace

ObjectBuilder::ObjectBuilder(TemplateLibrary& templates, std::string file, std::vector<std::string>& chain,
                             int rootDepth)
    : templates_(templates),
      file_(std::move(file)),
      chain_(chain),
      rootDepth_(rootDepth),
      context_{templates, references_, errors_} {}

// Returns false in every case, so a caller can record a mistake and return, or clear its `ok`, in
// one expression.
bool ObjectBuilder::fail(std::string message) {
    errors_.add(std::move(message));
    return false;
}

// Each node comes through here, whether it stands at the top or is a child: buildObject calls
// addChildren, which calls back for each child. The depth check comes before either kind is built,
// and so bounds that recursion. With rootDepth_ 0 and the parent path "/Cabin/Row", the node's
// depth is 2.
std::unique_ptr<Object> ObjectBuilder::build(const JsonValue& node, const std::string& parentPath) {
    if (!node.isObject()) {
        std::string at = parentPath.empty() ? "objects" : parentPath + ": children";
        fail(file_ + ": " + at + ": expected an object {\"name\": ...}, got " + JsonText::brief(node));
        return nullptr;
    }
    // Names hold no '/' (each parent's was checked before its children are built), so the
    // slashes of the parent's path count the levels above this node.
    const int depth = rootDepth_ + static_cast<int>(std::count(parentPath.begin(), parentPath.end(), '/'));
    if (depth > kMaxDepth) {
        fail(file_ + ": " + parentPath + ": children: objects nest deeper than " + std::to_string(kMaxDepth) +
             " levels");
        return nullptr;
    }
    // The key's presence alone decides; buildInstance reports a value that is no text.
    if (node.contains("instance")) return buildInstance(node, parentPath, depth);
    return buildObject(node, parentPath + "/" + nameIn(node, ObjectHeader{}.name));
}

// One mistake anywhere below makes this return nullptr, which fails the parent in turn, so a tree
// is handed over whole or not at all. The reading still goes on to the end, to gather the other
// mistakes.
std::unique_ptr<Object> ObjectBuilder::buildObject(const JsonValue& node, const std::string& path) {
    std::string where = file_ + ": " + path;
    ObjectHeader header;
    JsonFieldReader reader(context_, where, "");
    bool ok = reader.read(node, {"components", "children"}, [&](FieldVisitor& v) { header.describe(v); });
    // The header's own rules count only once its fields were read without a mistake, so a bad
    // field does not bring a second message about the same header.
    if (std::string problem = header.problem(); ok && !problem.empty()) ok = fail(where + ": " + problem);
    // The components and children are read whatever the header's mistakes, for theirs.
    auto object = Object::create();
    // With a faulty header the object keeps its defaults and serves just as a place to check the
    // components and children on.
    if (ok) header.applyTo(*object);
    if (const JsonValue* list = node.find("components"); list && !addComponents(*object, *list, where)) ok = false;
    if (const JsonValue* list = node.find("children"); list && !addChildren(*object, *list, path)) ok = false;
    return ok ? std::move(object) : nullptr;
}

// The order matters: the template is built first, then the node's header goes over its root, then
// "set" changes components inside the finished tree, which it must find by path.
std::unique_ptr<Object> ObjectBuilder::buildInstance(const JsonValue& node, const std::string& parentPath, int depth) {
    // build() comes here only for a node that has the key, so find() gives no nullptr.
    const JsonValue& which = *node.find("instance");
    if (!which.isText()) {
        fail(file_ + ": " + parentPath + "/" + nameIn(node, "?") + ": instance: expected a template name, got " +
             JsonText::brief(which));
        return nullptr;
    }
    const std::string& templateName = which.text();
    std::string problem;
    std::unique_ptr<Object> root = templates_.build(templateName, chain_, depth, problem);
    if (!root) {
        // Each of the template's mistakes, named through the instance that places it.
        const std::string at = file_ + ": " + parentPath + "/" + nameIn(node, templateName) + ": instance \"" +
                               templateName + "\": ";
        // Each line becomes a mistake of its own, so it is counted and prefixed separately. For
        // "a\nb" the first pass takes 0 to 1, the second 2 to 3, and start 4 ends the loop.
        for (std::size_t start = 0; start < problem.size();) {
            std::size_t end = std::min(problem.find('\n', start), problem.size());
            fail(at + problem.substr(start, end - start));
            start = end + 1;
        }
        return nullptr;
    }
    // A node without a name goes by the name the template gave its root.
    std::string where = file_ + ": " + parentPath + "/" + nameIn(node, root->name());
    // The template's own values stay wherever the instance does not name a property.
    ObjectHeader header = ObjectHeader::of(*root);
    JsonFieldReader reader(context_, where, "");
    bool ok = reader.read(node, {"instance", "set"}, [&](FieldVisitor& v) { header.describe(v); });
    if (problem = header.problem(); ok && !problem.empty()) ok = fail(where + ": " + problem);
    if (ok) header.applyTo(*root);
    // Tried even after a header mistake, so that faults in both are reported by one load.
    if (const JsonValue* set = node.find("set"); set && !applyOverrides(*root, *set, where)) ok = false;
    return ok ? std::move(root) : nullptr;
}

// A bad entry is reported and skipped, and the rest are still read. An entry that is no object has
// no "type" either, since find() returns nullptr for it, and gets the same message.
bool ObjectBuilder::addComponents(Object& object, const JsonValue& list, const std::string& where) {
    if (!list.isList()) return fail(where + ": components: expected a list [...], got " + JsonText::brief(list));
    bool ok = true;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const JsonValue& entry = list[i];
        const JsonValue* type = entry.find("type");
        if (!type || !type->isText()) {
            ok = fail(where + ": components[" + std::to_string(i) +
                      "]: expected {\"type\": \"ComponentName\", ...fields}, got " + JsonText::brief(entry));
            continue;
        }
        const std::string& typeName = type->text();
        std::unique_ptr<Component> component = templates_.registry().create(typeName);
        if (!component) {
            ok = fail(where + ": unknown component type \"" + typeName + "\"");
            continue;
        }
        // Attached only once its fields were read; otherwise the component is destroyed at the end
        // of this pass.
        if (readComponent(*component, entry, where, typeName, {"type"})) object.attach(std::move(component));
        else
            ok = false;
    }
    return ok;
}

// Takes the bare path, not the `where` of addComponents, because build() puts the file's name in
// front itself and counts the path's slashes.
bool ObjectBuilder::addChildren(Object& object, const JsonValue& list, const std::string& path) {
    if (!list.isList())
        return fail(file_ + ": " + path + ": children: expected a list [...], got " + JsonText::brief(list));
    bool ok = true;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (std::unique_ptr<Object> child = build(list[i], path)) object.addChild(std::move(child));
        else
            ok = false;
    }
    return ok;
}

// Works in two passes: first every key is resolved to a component and its value placed in that
// component's patch, then each patch is read once. "Light.color.r" and "Light.color.g" thus become
// one object, {"color": {"g": ..., "r": ...}}.
bool ObjectBuilder::applyOverrides(Object& root, const JsonValue& set, const std::string& where) {
    if (!set.isObject())
        return fail(where + ": set: expected {\"Component.field\": value, ...}, got " + JsonText::brief(set));
    // Keys for one component are gathered into one object of fields, read in one pass.
    struct Patch {
        Component* component;
        std::string label;
        JsonValue fields;
    };
    std::vector<Patch> patches;
    SetKey parsed;
    bool ok = true;
    for (const JsonValue::Member& entry : set.members()) {
        std::string keyWhere = where + ": set \"" + entry.key + "\"";
        if (!parseSetKey(entry.key, parsed)) {
            ok = fail(keyWhere + ": expected a key \"Component.field\" or \"Child/Path/Component.field\"");
            continue;
        }
        Object* target = parsed.childPath.empty() ? &root : root.findPath(parsed.childPath);
        if (!target) {
            ok = fail(keyWhere + ": the instance has no child \"" + parsed.childPath + "\"");
            continue;
        }
        Component* component = firstOfType(*target, parsed.type);
        if (!component) {
            ok = fail(keyWhere + ": " + (parsed.childPath.empty() ? "the instance" : "\"" + parsed.childPath + "\"") +
                      " has no " + parsed.type + " component");
            continue;
        }
        auto patch = std::find_if(patches.begin(), patches.end(), [&](auto& p) { return p.component == component; });
        if (patch == patches.end()) {
            std::string label = parsed.childPath.empty() ? parsed.type : parsed.childPath + "/" + parsed.type;
            patches.push_back(Patch{component, std::move(label), JsonValue::emptyObject()});
            // push_back may move the vector's elements, so the iterator is taken anew.
            patch = std::prev(patches.end());
        }
        JsonValue* at = &patch->fields;
        // member() turns a null into an object, so missing levels appear on the way down. Members
        // come in key order, which puts "Light.color" before "Light.color.r": if the first was set
        // to 5, the walk stops at that number; if it was set to an object, the second replaces or
        // adds its "r".
        for (const std::string& part : parsed.fieldPath) {
            if (!at->isObject() && !at->isNull()) {
                at = nullptr;
                break;
            }
            at = &at->member(part);
        }
        if (!at) {
            ok = fail(keyWhere + ": sets a part of a field that another key sets whole");
            continue;
        }
        *at = JsonValue(entry.value);  // copied, then moved in: no second way of copying to download
    }
    // Patches are read even when some keys failed, to report their mistakes too; buildInstance
    // then drops the whole tree.
    for (Patch& p : patches)
        if (!readComponent(*p.component, p.fields, where, p.label, {})) ok = false;
    return ok;
}

// Serves both a full entry of "components" and a patch from "set". "enabled" is offered beside the
// component's own fields, starting from its present state, and is stored only when the whole read
// succeeds.
bool ObjectBuilder::readComponent(Component& component, const JsonValue& fields, const std::string& where,
                                  const std::string& label, std::initializer_list<std::string_view> reserved) {
    bool enabled = component.enabled();
    JsonFieldReader reader(context_, where, label);
    if (!reader.read(fields, reserved, [&](FieldVisitor& v) {
            v("enabled", enabled);
            component.describe(v);
        }))
        return false;
    component.setEnabled(enabled);
    return true;
}

// Call it once all the roots are built, as a path may name an object that comes later in the file.
// Each reference is tried even after one fails, and the list is emptied either way.
bool ObjectBuilder::resolveReferences(const std::vector<Object*>& roots) {
    // After a mistake some objects were not built, and their references point at nothing left.
    if (!errors_.empty()) {
        references_.clear();
        return false;
    }
    bool ok = true;
    for (PendingReference& r : references_) {
        Object* target = findByPath(roots, r.path);
        if (!target) ok = fail(r.where + ": no object at \"" + r.path + "\"");
        else if (!r.field.assign(r.field.ref, target))
            ok = fail(r.where + ": \"" + r.path + "\" has no " + r.field.targetType + " component");
    }
    references_.clear();
    return ok;
}

}  // namespace engine
