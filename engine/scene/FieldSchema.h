// The JSON Schema (draft 2020-12) of the fields a describe() lists, for editors that check and
// complete scene files while they are typed: each field's type, its value on a fresh object as
// the default, its description and its rule. Not the schema of whole files (SceneSchema).
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>

namespace engine {

class FieldVisitor;
class LayerNames;

class FieldSchema {
public:
    // {"type": "object", "properties": {...}, "additionalProperties": false}. `describe` is
    // walked over a value that may be changed (lists are grown to see their elements), so it
    // must be one made for the purpose. With `requireRuled`, a required reference must be
    // written and point somewhere, as in a scene file; without, it may be left to the file that
    // places the object (a template's overrides). Layers refer to the whole file's "#/$defs/layer"
    // and "#/$defs/layerMask"; their defaults are written by the names of `layers`.
    static nlohmann::ordered_json of(const std::function<void(FieldVisitor&)>& describe, bool requireRuled,
                                     const LayerNames* layers = nullptr);
};

}  // namespace engine
