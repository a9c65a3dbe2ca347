// The rules components put on their fields (required references, list lengths), checked on
// built object trees: the loader refuses a file that breaks one. Not the reading of fields
// (JsonFieldReader) nor type checks, which happen while a file is read.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

class Object;

// One field that carries a rule, as it stands on a built object.
struct RuledField {
    std::string objectPath;  // "/Cabin/Crew"
    std::string field;       // "LevelManager.crew", "OrderFood.balloons[2].sprite"
    FieldRule rule;          // for the elements of a ruled list: required
    std::size_t length = 0;  // a list's length; the children of a referenced object
    std::string problem;     // empty while the rule holds
};

class FieldRules {
public:
    // Every ruled field of every component in the trees of `roots`, inactive ones included,
    // in find order.
    static std::vector<RuledField> collect(const std::vector<Object*>& roots);
    // False with "<file>: <object path>: <field>: <problem>" for each rule broken, a line each.
    static bool check(const std::vector<Object*>& roots, const std::string& file, std::string& error);
};

}  // namespace engine
