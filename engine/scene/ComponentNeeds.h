// What components take from objects they hold no reference to (their own object, the objects
// below it, the objects they find by tag, their scene: FieldVisitor::needs and its kin), checked on built
// object trees: the loader refuses a file where one is missing. Needs on referenced objects are
// field rules (FieldRules).
#pragma once

#include <string>
#include <vector>

namespace engine {

class Object;

class ComponentNeeds {
public:
    // False with "<file>: <object path>: <component>: <what is missing>" for each need of the
    // trees of `roots` (inactive objects included) that is not met, a line each, in find order.
    // Needs in the scene are checked only when `roots` are a whole scene file's.
    static bool check(const std::vector<Object*>& roots, const std::string& file, std::string& error,
                      bool wholeScene = false);
};

}  // namespace engine
