// Object templates: trees kept in their own files (templates/<name>.json in the asset folder),
// parsed once and kept, and built into new objects on demand, for scene files that place them
// and for code that instantiates them at run time. Not the placing itself (see Instantiate.h).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LayerNames.h"

namespace engine {

class ComponentRegistry;
class JsonValue;
class Object;

class TemplateLibrary {
public:
    explicit TemplateLibrary(const ComponentRegistry& registry);
    ~TemplateLibrary();
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    const ComponentRegistry& registry() const { return registry_; }

    // "templates/<name>.json": the file of a template, relative to the asset folder.
    static std::string fileOf(std::string_view name);
    // The parsed file of a template, read on first use; nullptr with `error` when the file is
    // missing, malformed or its name leaves the asset folder.
    const JsonValue* find(std::string_view name, std::string& error);
    // A new tree made from the template, not yet in any scene, with the references inside it
    // pointing into the new tree and every field rule kept; nullptr with `error`.
    std::unique_ptr<Object> build(std::string_view name, std::string& error);
    // Whether the template builds as a file placing it would build it: every field read and
    // every reference inside it resolved, but no field rule checked, since the placing file's
    // overrides may be what makes them hold. False with `error`.
    bool buildsAsPlaced(std::string_view name, std::string& error);

    // The layer names of the asset folder (kLayerFile: {"layers": {"Default": 0, "Seats": 8}}),
    // read on first use; a folder without the file names no layer. nullptr with `error` when the
    // file is broken.
    static constexpr const char* kLayerFile = "layers.json";
    const LayerNames* layerNames(std::string& error);

    // --- spares for instantiating in play -------------------------------------------------
    // Each place a scene file names a template (a template field) asks for one spare tree of it,
    // built while the scene loads, with its files read (onSceneLoaded), so that instantiating
    // in play builds and reads nothing. At most kMostSpares of a template are kept.
    static constexpr std::size_t kMostSpares = 16;
    void wantSpare(std::string_view name);
    // Builds the spares asked for since the last call; the scene loader calls it once a file is built.
    void makeWantedSpares();
    // A spare of the template when one is kept, else a new build (as build() makes).
    std::unique_ptr<Object> take(std::string_view name, std::string& error);
    // Forgets every parsed template and the layer names, so that edited files are read again on next use.
    void clear();

    // The library that run-time instantiation uses (not owned); the game installs one at boot.
    static void install(TemplateLibrary& library);
    static void uninstall(TemplateLibrary& library);
    static TemplateLibrary* current() { return current_; }

private:
    friend class ObjectBuilder;
    // `chain` holds the templates being expanded around this one, to refuse a template that
    // contains itself; the new root sits at level `depth` of the scene it is built into.
    std::unique_ptr<Object> build(std::string_view name, std::vector<std::string>& chain, int depth,
                                  std::string& error);

    std::string readLayerNames();

    static TemplateLibrary* current_;
    const ComponentRegistry& registry_;
    std::map<std::string, std::unique_ptr<const JsonValue>, std::less<>> parsed_;
    LayerNames layers_;
    std::string layersError_;  // the layer file's problem, once read
    bool layersRead_ = false;
    std::vector<std::string> wanted_;
    std::map<std::string, std::vector<std::unique_ptr<Object>>, std::less<>> spares_;
};

}  // namespace engine
