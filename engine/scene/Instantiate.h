// New objects from templates while the game runs: an emoji over a passenger, a bag out of a
// bin. The new tree joins a scene at once, so in a loaded scene its components init, then
// enable. Failures (no such template, a bad template file) are logged and give nullptr.
// Uses the installed TemplateLibrary. Not for placing templates in scene files.
#pragma once

#include "engine/core/Fields.h"

namespace engine {

class Object;
class Scene;

// A new root of the active scene at this world position and rotation.
Object* instantiate(const TemplateRef& what, Vec3 position, Quat rotation = Quat::identity());
// A new root of `scene`.
Object* instantiate(const TemplateRef& what, Vec3 position, Quat rotation, Scene& scene);
// A new child of `parent`, placed at this world position and rotation.
Object* instantiate(const TemplateRef& what, Vec3 position, Quat rotation, Object& parent);

}  // namespace engine
