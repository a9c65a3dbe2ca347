// Scene files to scenes: every root is built first, then every reference of the file resolved,
// then every field rule and every component's needs of the built trees checked.
#include "engine/scene/SceneFileLoader.h"

#include "engine/core/Scene.h"
#include "engine/scene/ComponentNeeds.h"
#include "engine/scene/FieldRules.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/TemplateLibrary.h"

namespace engine {

// Turns a scene file, or its text, into a detached Scene. Both entry points only obtain a parsed
// document and hand it to build, which fills the scene with roots and runs the later passes over
// raw pointers to them. The scene is owned locally until the end, so each failing return destroys
// whatever was built.
std::unique_ptr<Scene> SceneFileLoader::loadFile(std::string_view relativePath, std::string sceneName, int buildIndex,
                                                 std::string& error) {
    JsonValue document;
    if (!JsonText::readAsset(relativePath, document, error)) return nullptr;
    return build(document, std::string(relativePath), std::move(sceneName), buildIndex, error);
}

std::unique_ptr<Scene> SceneFileLoader::loadText(std::string_view text, std::string_view fileLabel,
                                                 std::string sceneName, int buildIndex, std::string& error) {
    std::string file(fileLabel);
    JsonValue document;
    if (!JsonText::parse(text, document, error)) {
        // The parser is given only the text, so the label is put in front of its message here.
        error = file + ": " + error;
        return nullptr;
    }
    return build(document, file, std::move(sceneName), buildIndex, error);
}

std::unique_ptr<Scene> SceneFileLoader::build(const JsonValue& document, const std::string& file, std::string sceneName,
                                              int buildIndex, std::string& error) {
    if (!document.isObject()) {
        error = file + ": expected {\"objects\": [...]}, got " + JsonText::brief(document);
        return nullptr;
    }
    for (const JsonValue::Member& member : document.members())
        if (member.key != "objects") {
            error = file + ": " + member.key + ": unknown key (a scene file holds \"objects\")";
            return nullptr;
        }
    auto scene = std::make_unique<Scene>(std::move(sceneName), buildIndex);
    const JsonValue* objects = document.find("objects");
    // A file without "objects", such as {}, is a valid empty scene.
    if (!objects) return scene;
    if (!objects->isList()) {
        error = file + ": objects: expected a list [...], got " + JsonText::brief(*objects);
        return nullptr;
    }
    // No template surrounds a scene file, so the chain starts empty. The builder keeps a reference
    // to it, so it must be declared first and outlive the builder.
    std::vector<std::string> noTemplates;
    ObjectBuilder builder(templates_, file, noTemplates);
    std::vector<Object*> built;
    bool ok = true;
    for (std::size_t i = 0; i < objects->size(); ++i) {
        if (std::unique_ptr<Object> root = builder.build((*objects)[i], ""))
            built.push_back(&scene->addRoot(std::move(root)));
        else
            ok = false;  // the other roots are still read, for their mistakes
    }
    if (!ok || !builder.resolveReferences(built)) {
        error = builder.error();
        return nullptr;
    }
    // The broken rules and the unmet needs are listed together.
    std::string rules, needs;
    // This check runs on its own line because inside the || below it would be skipped whenever the
    // needs fail. The newline is added only when both texts exist: "a" and "b" give two lines, "a"
    // alone gives one.
    const bool rulesHold = FieldRules::check(built, file, rules);
    if (!ComponentNeeds::check(built, file, needs, /*wholeScene*/ true) || !rulesHold) {
        error = rules + (rules.empty() || needs.empty() ? "" : "\n") + needs;
        return nullptr;
    }
    templates_.makeWantedSpares();
    return scene;
}

}  // namespace engine
