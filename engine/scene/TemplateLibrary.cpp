// Template files: read and parsed once, built as many times as they are placed.
#include "engine/scene/TemplateLibrary.h"

#include <algorithm>
#include <cassert>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "engine/scene/FieldRules.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/ObjectBuilder.h"

namespace engine {

TemplateLibrary* TemplateLibrary::current_ = nullptr;

TemplateLibrary::TemplateLibrary(const ComponentRegistry& registry) : registry_(registry) {}

TemplateLibrary::~TemplateLibrary() {
    if (current_ == this) current_ = nullptr;
}

std::string TemplateLibrary::fileOf(std::string_view name) { return "templates/" + std::string(name) + ".json"; }

const nlohmann::json* TemplateLibrary::find(std::string_view name, std::string& error) {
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
    auto tree = std::make_unique<nlohmann::json>();
    std::string problem;
    if (!JsonText::readAsset(file, *tree, problem)) {
        error = quoted + ": " + problem;
        return nullptr;
    }
    return parsed_.emplace(std::string(name), std::move(tree)).first->second.get();
}

std::unique_ptr<Object> TemplateLibrary::build(std::string_view name, std::string& error) {
    std::vector<std::string> chain;
    std::unique_ptr<Object> root = build(name, chain, 1, error);
    // A placed template is checked with the file that places it, overrides and all; one built
    // on its own is a whole file by itself.
    if (root && !FieldRules::check({root.get()}, fileOf(name), error)) root.reset();
    return root;
}

std::unique_ptr<Object> TemplateLibrary::build(std::string_view name, std::vector<std::string>& chain, int depth,
                                               std::string& error) {
    if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
        error = "template \"" + std::string(name) + "\" contains itself: ";
        for (const std::string& outer : chain) error += outer + " -> ";
        error += std::string(name);
        return nullptr;
    }
    const nlohmann::json* tree = find(name, error);
    if (!tree) return nullptr;
    chain.emplace_back(name);
    ObjectBuilder builder(*this, fileOf(name), chain, depth);
    std::unique_ptr<Object> root = builder.build(*tree, "");
    if (root && !builder.resolveReferences({root.get()})) root.reset();
    if (!root) error = builder.error();
    chain.pop_back();
    return root;
}

void TemplateLibrary::clear() { parsed_.clear(); }

void TemplateLibrary::install(TemplateLibrary& library) { current_ = &library; }

void TemplateLibrary::uninstall(TemplateLibrary& library) {
    assert(current_ == &library);
    if (current_ == &library) current_ = nullptr;
}

}  // namespace engine
