// Builds object trees from the nodes of one scene or template file: plain objects with their
// components and children, and template instances with their overrides. References read on
// the way wait until resolveReferences, when every object of the file exists.
// Not for reading whole files (SceneFileLoader, TemplateLibrary do that).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/JsonFieldReader.h"

namespace engine {

class Component;
class Object;
class TemplateLibrary;

class ObjectBuilder {
public:
    // Objects may sit this many levels deep in a scene, templates included (a root is level 1);
    // deeper is a mistake, long before the game's recursive walks of a tree could overflow.
    static constexpr int kMaxDepth = 50;

    // `file` names the file in messages; `chain` lists the templates being expanded around it;
    // the file's roots sit at level `rootDepth` of the scene they are built into.
    ObjectBuilder(TemplateLibrary& templates, std::string file, std::vector<std::string>& chain, int rootDepth = 1);
    ObjectBuilder(const ObjectBuilder&) = delete;
    ObjectBuilder& operator=(const ObjectBuilder&) = delete;

    // One node under the object at `parentPath` ("" for a root); nullptr with error() set. A
    // mistake is noted and the rest of the node is still read, so every mistake of it is listed.
    std::unique_ptr<Object> build(const JsonValue& node, const std::string& parentPath);
    // Points every reference read so far at its object, looked up by path among the trees of
    // `roots`; false with error() set when a path leads nowhere or to the wrong kind of object,
    // or when a mistake came before (the objects it left out cannot be pointed at).
    bool resolveReferences(const std::vector<Object*>& roots);
    // Every mistake so far, one a line (empty while there is none).
    std::string error() const { return errors_.text(); }

private:
    std::unique_ptr<Object> buildObject(const JsonValue& node, const std::string& path);
    // `depth`: the level of the scene the instance's root sits at.
    std::unique_ptr<Object> buildInstance(const JsonValue& node, const std::string& parentPath, int depth);
    bool addComponents(Object& object, const JsonValue& list, const std::string& where);
    bool addChildren(Object& object, const JsonValue& list, const std::string& path);
    bool applyOverrides(Object& root, const JsonValue& set, const std::string& where);
    // The component's enabled flag and fields, read from the members of `fields`.
    bool readComponent(Component& component, const JsonValue& fields, const std::string& where,
                       const std::string& label, std::initializer_list<std::string_view> reserved);
    bool fail(std::string message);

    TemplateLibrary& templates_;
    std::string file_;
    std::vector<std::string>& chain_;
    int rootDepth_;
    LoadErrors errors_;
    std::vector<PendingReference> references_;
    FieldReadContext context_;
};

}  // namespace engine
