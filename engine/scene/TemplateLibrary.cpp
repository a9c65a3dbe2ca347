// Template files: read and parsed once, built as many times as they are placed.
#include "engine/scene/TemplateLibrary.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentNeeds.h"
#include "engine/scene/FieldRules.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/ObjectBuilder.h"

namespace engine {

// Turns template names into object trees. Files are parsed once into parsed_, and each build
// expands the cached tree through an ObjectBuilder that is given this library and the chain of
// names being expanded. Names queued by wantSpare become prebuilt trees in makeWantedSpares, and
// take hands those out before building afresh. The static pointer names the installed library
// without owning it.
TemplateLibrary* TemplateLibrary::current_ = nullptr;

TemplateLibrary::TemplateLibrary(const ComponentRegistry& registry) : registry_(registry) {}

// Keeps current_ from dangling when the library is destroyed while still installed.
TemplateLibrary::~TemplateLibrary() {
    if (current_ == this) current_ = nullptr;
}

std::string TemplateLibrary::fileOf(std::string_view name) { return "templates/" + std::string(name) + ".json"; }

// The returned tree belongs to parsed_ and stays valid until clear. Failures are not cached, so a
// later call reads the file again.
const JsonValue* TemplateLibrary::find(std::string_view name, std::string& error) {
    if (auto it = parsed_.find(name); it != parsed_.end()) return it->second.get();
    std::string quoted = "template \"" + std::string(name) + "\"";
    if (name.empty()) {
        error = "the template name is empty";
        return nullptr;
    }
    std::string file = fileOf(name);
    if (!Assets::resolve(file)) {
        error = quoted + ": the name leaves the asset folder";
        return nullptr;
    }
    auto tree = std::make_unique<JsonValue>();
    std::string problem;
    if (!JsonText::readAsset(file, *tree, problem)) {
        error = quoted + ": " + problem;
        return nullptr;
    }
    return parsed_.emplace(std::string(name), std::move(tree)).first->second.get();
}

std::unique_ptr<Object> TemplateLibrary::build(std::string_view name, std::string& error) {
    std::vector<std::string> chain;
    // The needs are checked only if the field rules hold, as both write to the same error.
    std::unique_ptr<Object> root = build(name, chain, 1, error);
    // A placed template is checked with the file that places it, overrides and all; one built
    // on its own is a whole file by itself.
    if (root && (!FieldRules::check({root.get()}, fileOf(name), error) ||
                 !ComponentNeeds::check({root.get()}, fileOf(name), error)))
        root.reset();
    return root;
}

// Builds the tree and discards it, leaving out the field rules and component needs, which the
// placing file's overrides may still satisfy. References must resolve within the template even so.
bool TemplateLibrary::buildsAsPlaced(std::string_view name, std::string& error) {
    std::vector<std::string> chain;
    return build(name, chain, 1, error) != nullptr;
}

std::unique_ptr<Object> TemplateLibrary::build(std::string_view name, std::vector<std::string>& chain, int depth,
                                               std::string& error) {
    // With a chain of "a", "b" and the name "a", the message ends in "a -> b -> a".
    if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
        error = "template \"" + std::string(name) + "\" contains itself: ";
        for (const std::string& outer : chain) error += outer + " -> ";
        error += std::string(name);
        return nullptr;
    }
    const JsonValue* tree = find(name, error);
    if (!tree) return nullptr;
    // The name must be on the chain while the builder runs and off it afterwards. Left behind, it
    // would make a second placement of the same template beside the first look like a cycle.
    chain.emplace_back(name);
    ObjectBuilder builder(*this, fileOf(name), chain, depth);
    std::unique_ptr<Object> root = builder.build(*tree, "");
    if (root && !builder.resolveReferences({root.get()})) root.reset();
    if (!root) error = builder.error();
    chain.pop_back();
    return root;
}

const LayerNames* TemplateLibrary::layerNames(std::string& error) {
    if (!layersRead_) {
        // Set before reading, so a bad file is read once too, and its error is repeated to each
        // caller until clear.
        layersRead_ = true;
        layersError_ = readLayerNames();
    }
    if (!layersError_.empty()) error = layersError_;
    return layersError_.empty() ? &layers_ : nullptr;
}

std::string TemplateLibrary::readLayerNames() {
    layers_ = {};
    auto text = Assets::read(kLayerFile);
    if (!text) return {};  // no file: no layer has a name
    const std::string where = std::string(kLayerFile) + ": ";
    JsonValue file;
    std::string error;
    if (!JsonText::parse(*text, file, error)) return where + error;
    const JsonValue* list = file.isObject() && file.size() == 1 ? file.find("layers") : nullptr;
    if (!list || !list->isObject())
        return where + "expected {\"layers\": {\"Name\": number, ...}}, got " + JsonText::brief(file);
    // Names added before a bad entry stay in layers_, but layerNames returns nullptr while an
    // error is held, so callers do not get the partial list.
    for (const JsonValue::Member& layer : list->members()) {
        int index = -1;
        if (!JsonText::wholeNumber(layer.value, index))
            return where + "layers." + layer.key + ": expected a layer number 0 to 31, got " +
                   JsonText::brief(layer.value);
        if (std::string problem = layers_.add(layer.key, index); !problem.empty()) return where + "layers: " + problem;
    }
    return {};
}

void TemplateLibrary::wantSpare(std::string_view name) {
    // Queued and finished spares count together: two queued and one kept make three, and another
    // is queued only if three is below kMostSpares.
    auto asked = static_cast<std::size_t>(std::count(wanted_.begin(), wanted_.end(), name));
    auto kept = spares_.find(name);
    if (asked + (kept == spares_.end() ? 0 : kept->second.size()) < kMostSpares) wanted_.emplace_back(name);
}

namespace {
// Announces an object's own components before those of its children.
void announceLoaded(Object& o) {
    for (auto& c : o.components()) ComponentHooks::sceneLoaded(*c);
    for (std::size_t i = 0; i < o.childCount(); ++i) announceLoaded(*o.child(i));
}
}  // namespace

void TemplateLibrary::makeWantedSpares() {
    // A spare's own template fields ask for more; the cap ends a template that names itself.
    while (!wanted_.empty()) {
        // The name is moved out and popped before building, because the build can append to
        // wanted_ and would invalidate a reference into it.
        std::string name = std::move(wanted_.back());
        wanted_.pop_back();
        std::string error;
        std::unique_ptr<Object> spare = build(name, error);
        if (!spare) continue;  // instantiating it will report the problem where it matters
        // A file read with no world running (a check of the scene data) has no systems to load into.
        if (World::currentOrNull()) announceLoaded(*spare);
        std::vector<std::unique_ptr<Object>>& kept = spares_[name];
        kept.reserve(kMostSpares);
        kept.push_back(std::move(spare));
    }
}

std::unique_ptr<Object> TemplateLibrary::take(std::string_view name, std::string& error) {
    if (auto kept = spares_.find(name); kept != spares_.end() && !kept->second.empty()) {
        std::unique_ptr<Object> spare = std::move(kept->second.back());
        kept->second.pop_back();
        return spare;
    }
    return build(name, error);
}

void TemplateLibrary::clear() {
    parsed_.clear();
    // layers_ itself is emptied only when the next layerNames call reads the file again.
    layersRead_ = false;
    wanted_.clear();
    spares_.clear();
}

void TemplateLibrary::install(TemplateLibrary& library) { current_ = &library; }

void TemplateLibrary::uninstall(TemplateLibrary& library) {
    // With asserts compiled out, uninstalling a library that is not the current one leaves the
    // current one in place.
    assert(current_ == &library);
    if (current_ == &library) current_ = nullptr;
}

}  // namespace engine
