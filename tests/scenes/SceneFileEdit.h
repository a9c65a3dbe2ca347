// Edits of a scene file's JSON by object path, as a level designer makes them by hand: drop an
// object, or give one component field a new value (in the object's own entry, or through the
// "set" of the template instance it belongs to). For tests that break copies of shipped scenes.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace sceneedit {

using nlohmann::ordered_json;

inline ordered_json readJson(const std::string& file) {
    std::ifstream in(file);
    return ordered_json::parse(in);
}

// The name an object node gets: its own, or for an instance the template root's.
inline std::string nodeName(const ordered_json& node, const std::string& assets) {
    if (node.contains("name")) return node["name"];
    if (node.contains("instance"))
        return nodeName(readJson(assets + "/templates/" + node["instance"].get<std::string>() + ".json"), assets);
    return "Object";
}

inline std::vector<std::string> splitPath(std::string_view path) {
    std::vector<std::string> parts;
    for (std::size_t at = 1; at <= path.size();) {
        std::size_t slash = std::min(path.find('/', at), path.size());
        parts.emplace_back(path.substr(at, slash - at));
        at = slash + 1;
    }
    return parts;
}

// Where the object at a path is written: its node, and for an object inside a template
// instance, the path from that instance's root ("" for the root itself).
struct NodeAt {
    ordered_json* list = nullptr;  // the list that holds the node
    std::size_t index = 0;
    std::string insideInstance;
    bool isInstance = false;
    ordered_json& node() const { return (*list)[index]; }
};

inline NodeAt findNode(ordered_json& scene, const std::string& objectPath, const std::string& assets) {
    std::vector<std::string> parts = splitPath(objectPath);
    ordered_json* list = &scene["objects"];
    for (std::size_t depth = 0; depth < parts.size(); ++depth) {
        std::size_t i = 0;
        while (i < list->size() && nodeName((*list)[i], assets) != parts[depth]) ++i;
        if (i == list->size()) return {};
        ordered_json& node = (*list)[i];
        if (node.contains("instance") || depth + 1 == parts.size()) {
            NodeAt at{list, i, "", node.contains("instance")};
            for (std::size_t rest = depth + 1; rest < parts.size(); ++rest)
                at.insideInstance += (at.insideInstance.empty() ? "" : "/") + parts[rest];
            return at;
        }
        if (!node.contains("children")) return {};
        list = &node["children"];
    }
    return {};
}

inline bool removeObject(ordered_json& scene, const std::string& objectPath, const std::string& assets) {
    NodeAt at = findNode(scene, objectPath, assets);
    if (!at.list || !at.insideInstance.empty()) return false;
    at.list->erase(at.list->begin() + static_cast<std::ptrdiff_t>(at.index));
    return true;
}

// Takes the first `type` component off the object at `objectPath` (an object of the file itself).
inline bool removeComponent(ordered_json& scene, const std::string& objectPath, const std::string& type,
                            const std::string& assets) {
    NodeAt at = findNode(scene, objectPath, assets);
    if (!at.list || at.isInstance) return false;
    ordered_json& list = at.node()["components"];
    for (auto it = list.begin(); it != list.end(); ++it)
        if ((*it)["type"] == type) {
            list.erase(it);
            return true;
        }
    return false;
}

// Sets `field` (a top-level field name) of the first `type` component of the object at
// `objectPath` to `value`.
inline bool setField(ordered_json& scene, const std::string& objectPath, const std::string& type,
                     const std::string& field, const ordered_json& value, const std::string& assets) {
    NodeAt at = findNode(scene, objectPath, assets);
    if (!at.list) return false;
    ordered_json& node = at.node();
    if (!at.isInstance) {
        for (ordered_json& component : node["components"])
            if (component["type"] == type) {
                component[field] = value;
                return true;
            }
        return false;
    }
    std::string key = (at.insideInstance.empty() ? "" : at.insideInstance + "/") + type + "." + field;
    ordered_json& set = node["set"];
    if (set.is_null()) set = ordered_json::object();
    for (auto it = set.begin(); it != set.end();)  // a key for a part of the field would clash
        it = it.key().rfind(key + ".", 0) == 0 ? set.erase(it) : std::next(it);
    set[key] = value;
    return true;
}

}  // namespace sceneedit
