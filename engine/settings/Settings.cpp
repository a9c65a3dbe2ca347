// The settings file is one JSON object of whole numbers: {"FTUE1": 1, "Level": 4}.
#include "engine/settings/Settings.h"

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/scene/JsonText.h"
#include "engine/settings/AtomicFile.h"
#include "engine/settings/UserDataWrites.h"

namespace engine {

Settings* Settings::current_ = nullptr;

Settings::Settings(std::string folder) : path_((folder.empty() ? std::string(".") : folder) + "/" + kFileName) {
    load();
}

Settings::~Settings() {
    if (current_ == this) current_ = nullptr;
}

void Settings::load() {
    std::string text, problem;
    bool missing = false;
    if (!AtomicFile::read(path_, text, missing, problem)) {
        if (!missing) setAside(problem);
        return;
    }
    nlohmann::json document;
    if (!JsonText::parse(text, document, problem)) return setAside(problem);
    if (!document.is_object()) return setAside("it is not a JSON object");
    for (auto it = document.begin(); it != document.end(); ++it) {
        int value = 0;
        if (!JsonText::wholeNumber(*it, value)) {
            values_.clear();
            return setAside("the value of \"" + it.key() + "\" is not a whole number");
        }
        values_[it.key()] = value;
    }
}

void Settings::setAside(const std::string& problem) {
    std::string aside = path_ + ".corrupt";
    std::string outcome = std::rename(path_.c_str(), aside.c_str()) == 0
                              ? "it was kept as " + aside
                              : "it could not be moved aside (" + std::string(std::strerror(errno)) + ")";
    Log::warning("settings: " + path_ + " cannot be used (" + problem + "); " + outcome +
                 ", and the settings start from defaults");
}

int Settings::get(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool Settings::has(std::string_view key) const { return values_.find(key) != values_.end(); }

void Settings::set(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it == values_.end()) values_.emplace(std::string(key), value);
    else it->second = value;

    nlohmann::json document = nlohmann::json::object();
    for (auto& [k, v] : values_) document[k] = v;
    std::string error;
    if (AtomicFile::replace(path_, document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
                            error))
        UserDataWrites::written(path_);
    else
        Log::error("settings: \"" + std::string(key) + "\" was not saved: " + error);
    Trace::emit("settings_write", {{"key", key}, {"value", value}});
}

void Settings::install(Settings& settings) { current_ = &settings; }

void Settings::uninstall(Settings& settings) {
    assert(current_ == &settings);
    if (current_ == &settings) current_ = nullptr;
}

Settings& Settings::current() {
    assert(current_ && "no settings are installed");
    return *current_;
}

}  // namespace engine
