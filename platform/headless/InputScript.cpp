// Reading input scripts, with a message that names the line and what is wrong with it.
#include "platform/headless/InputScript.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

bool readNumber(std::istringstream& in, double& out) {
    std::string word;
    if (!(in >> word)) return false;
    std::istringstream n(word);
    return (n >> out) && n.peek() == EOF;
}

bool readPoint(std::istringstream& in, engine::Vec2& out) {
    double x = 0, y = 0;
    if (!readNumber(in, x) || !readNumber(in, y)) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

bool readWord(std::istringstream& in, const char* expected) {
    std::string word;
    return (in >> word) && word == expected;
}

}  // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string first;
        if (!(in >> first)) continue;
        auto fail = [&](const std::string& what) {
            error = "script line " + std::to_string(number) + ": " + what;
            return std::nullopt;
        };
        ScriptCommand c;
        c.line = number;
        std::string verb;
        if (first != "at" || !readNumber(in, c.at) || c.at < 0 || !(in >> verb))
            return fail("expected 'at SECONDS COMMAND ...'");
        if (verb == "tap" || verb == "press" || verb == "move") {
            c.kind = verb == "tap" ? ScriptCommand::Kind::Tap : verb == "press" ? ScriptCommand::Kind::Press : ScriptCommand::Kind::Move;
            if (!readPoint(in, c.point)) return fail("'" + verb + "' takes X Y in screen pixels");
        } else if (verb == "release") {
            c.kind = ScriptCommand::Kind::Release;
        } else if (verb == "tap-object") {
            c.kind = ScriptCommand::Kind::TapObject;
            if (!(in >> c.path)) return fail("'tap-object' takes an object path such as /HUD/StartButtonGreen");
        } else if (verb == "drag-object") {
            c.kind = ScriptCommand::Kind::DragObject;
            if (!(in >> c.path) || !readWord(in, "to-object") || !(in >> c.toPath) || !readWord(in, "over") ||
                !readNumber(in, c.over) || c.over < 0)
                return fail("expected 'drag-object PATH to-object PATH over SECONDS'");
        } else {
            return fail("unknown command '" + verb + "'");
        }
        std::string extra;
        if (in >> extra) return fail("unexpected '" + extra + "' at the end");
        script.commands_.push_back(c);
    }
    std::stable_sort(script.commands_.begin(), script.commands_.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    // A folder opens like a file and reads as nothing: it would play as an empty script.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        error = "the script " + path + " is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the script " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), error);
}

}  // namespace platform
