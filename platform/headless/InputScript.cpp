// Reading input scripts, with a message that names the line and what is wrong with it.
#include "platform/headless/InputScript.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "engine/core/HeapSort.h"
#include "engine/settings/AtomicFile.h"

namespace platform {

namespace {

// Turns script text into timed commands and a session setup. parse takes the text line by line and
// sends each line by its first word either to readCommand, after the time and verb are read, or to
// readSetup. Both consume words from the same stream and answer with an error text that is empty
// on success, to which parse adds the line number. The first bad line ends the parse with no
// script at all, so half-filled results in the small readers never get out. Commands are sorted by
// time only once every line has been read.
bool readNumber(std::istringstream& in, double& out) {
    std::string word;
    if (!(in >> word)) return false;
    std::istringstream n(word);
    // The number must fill the whole word: "2.5s" is refused, not read as 2.5.
    return (n >> out) && n.peek() == EOF && std::isfinite(out);
}

// Goes through a double, so "3.0" and "1e3" count as whole numbers while "2.5" does not. Both
// bounds are included.
bool readWhole(std::istringstream& in, long long min, long long max, long long& out) {
    double d = 0;
    if (!readNumber(in, d) || d != std::floor(d) || d < static_cast<double>(min) || d > static_cast<double>(max))
        return false;
    out = static_cast<long long>(d);
    return true;
}

bool readPoint(std::istringstream& in, ScriptCommand& c) { return readNumber(in, c.x) && readNumber(in, c.y); }

bool readWord(std::istringstream& in, const char* expected) {
    std::string word;
    return (in >> word) && word == expected;
}

bool readFinger(std::istringstream& in, int& out) {
    long long id = 0;
    // The limits of int are checked here, which keeps the cast below in range.
    if (!readWhole(in, INT_MIN, INT_MAX, id)) return false;
    out = static_cast<int>(id);
    return true;
}

// One timed command after its time; an empty answer when it reads right, else what is wrong.
std::string readCommand(const std::string& verb, std::istringstream& in, ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    if (verb == "tap" || verb == "press" || verb == "move") {
        c.kind = verb == "tap" ? Kind::Tap : verb == "press" ? Kind::Press : Kind::Move;
        if (!readPoint(in, c)) return "'" + verb + "' takes X Y in screen pixels";
    } else if (verb == "release") {
        // Takes no words of its own; anything after it is caught by parse's check for extra words.
        c.kind = Kind::Release;
    } else if (verb == "tap-object") {
        c.kind = Kind::TapObject;
        if (!(in >> c.path)) return "'tap-object' takes an object path such as /HUD/StartButtonGreen";
    } else if (verb == "drag-object") {
        c.kind = Kind::DragObject;
        // The && chain reads the words strictly in this order and stops at the first that does not
        // fit. A duration of 0 is accepted.
        if (!(in >> c.path) || !readWord(in, "to-object") || !(in >> c.toPath) || !readWord(in, "over") ||
            !readNumber(in, c.over) || c.over < 0)
            return "expected 'drag-object PATH to-object PATH over SECONDS'";
    } else if (verb == "touch-down" || verb == "touch-move") {
        c.kind = verb == "touch-down" ? Kind::TouchDown : Kind::TouchMove;
        if (!readFinger(in, c.finger) || !readPoint(in, c))
            return "'" + verb + "' takes a finger number and X Y in screen pixels";
    } else if (verb == "touch-up" || verb == "touch-cancel") {
        c.kind = verb == "touch-up" ? Kind::TouchUp : Kind::TouchCancel;
        if (!readFinger(in, c.finger)) return "'" + verb + "' takes a finger number";
    } else if (verb == "resize") {
        c.kind = Kind::Resize;
        long long w = 0, h = 0;
        if (!readWhole(in, 1, 1 << 16, w) || !readWhole(in, 1, 1 << 16, h))
            return "'resize' takes the screen's WIDTH HEIGHT in pixels";
        // The size travels in the point's fields. Whole numbers up to 65536 are exact in a double,
        // so ScriptPlayer::run gets the same integers back.
        c.x = static_cast<double>(w);
        c.y = static_cast<double>(h);
    } else {
        return "unknown command '" + verb + "'";
    }
    return {};
}

// Reads to the end of the line. No words at all is a success that leaves the list empty.
bool readSettings(std::istringstream& in, std::vector<std::pair<std::string, int>>& out) {
    for (std::string word; in >> word;) {
        auto equals = word.find('=');
        // Refuses "=3" and "Level". Only the first '=' splits, so "A=B=3" fails as well, because
        // "B=3" is no number.
        if (equals == 0 || equals == std::string::npos) return false;
        std::istringstream value(word.substr(equals + 1));
        long long v = 0;
        if (!readWhole(value, INT_MIN, INT_MAX, v)) return false;
        out.emplace_back(word.substr(0, equals), static_cast<int>(v));
    }
    return true;
}

// Appends to what is there, which is how several 'steps' lines join into one list of frames.
bool readSteps(std::istringstream& in, std::vector<float>& out) {
    for (std::string word; in >> word;) {
        long long count = 1;
        // "3*0.5" gives a count of 3 and leaves "0.5" in the word, so three frames of 0.5 seconds
        // are added. The cap on the count bounds how much memory one word can ask for.
        if (auto star = word.find('*'); star != std::string::npos) {
            std::istringstream n(word.substr(0, star));
            if (!readWhole(n, 1, 10'000'000, count)) return false;
            word.erase(0, star + 1);
        }
        std::istringstream s(word);
        double seconds = 0;
        if (!readNumber(s, seconds) || seconds < 0 || seconds > 1) return false;
        out.insert(out.end(), static_cast<std::size_t>(count), static_cast<float>(seconds));
    }
    return true;
}

// A line of the session's setup; an empty answer when it reads right, else what is wrong.
std::string readSetup(const std::string& key, std::istringstream& in, SessionSetup& setup) {
    if (key == "seed") {
        long long seed = 0;
        if (!readWhole(in, 0, LLONG_MAX, seed)) return "'seed' takes a whole number of 0 or more";
        setup.seed = static_cast<std::uint64_t>(seed);
    } else if (key == "size") {
        long long w = 0, h = 0;
        if (!readWhole(in, 16, 8192, w) || !readWhole(in, 16, 8192, h))
            return "'size' takes WIDTH HEIGHT in pixels (16 to 8192)";
        setup.size = std::pair<int, int>{static_cast<int>(w), static_cast<int>(h)};
    } else if (key == "settings") {
        // Only the settings refuse a second line; a repeated seed or size replaces the earlier
        // one, and steps add up.
        if (setup.settings) return "the settings are given twice";
        // Made before any word is read, so that a bare 'settings' gives an empty list, which
        // differs from having no such line: the first means no stored settings, the second says
        // nothing about them.
        setup.settings.emplace();
        if (!readSettings(in, *setup.settings)) return "'settings' takes KEY=WHOLE-NUMBER words";
    } else if (key == "steps") {
        if (!readSteps(in, setup.steps)) return "'steps' takes frame times in seconds (0 to 1), or COUNT*SECONDS";
    } else {
        return "expected 'at SECONDS COMMAND ...' (or a recording's seed, size, settings or steps)";
    }
    return {};
}

}  // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // Cuts at the first '#' wherever it stands, so an object path or a setting's key cannot
        // contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string first;
        // Blank and comment-only lines are skipped after being counted, which keeps the numbers in
        // messages equal to those in the file.
        if (!(in >> first)) continue;
        auto fail = [&](const std::string& what) {
            error = "script line " + std::to_string(number) + ": " + what;
            return std::nullopt;
        };
        ScriptCommand c;
        c.line = number;
        if (first == "at") {
            std::string verb;
            if (!readNumber(in, c.at) || c.at < 0 || !(in >> verb)) return fail("expected 'at SECONDS COMMAND ...'");
            if (std::string wrong = readCommand(verb, in, c); !wrong.empty()) return fail(wrong);
        } else if (std::string wrong = readSetup(first, in, script.setup_); !wrong.empty()) {
            return fail(wrong);
        }
        std::string extra;
        // Catches words left by readers that take a fixed number of them: "at 1 tap 5 6 7" fails
        // on '7'. Settings and steps have already read to the end of their line.
        if (in >> extra) return fail("unexpected '" + extra + "' at the end");
        if (first == "at") script.commands_.push_back(c);
    }
    // Commands at one time play in the order of their lines.
    engine::heapSort(script.commands_.data(), script.commands_.data() + script.commands_.size(),
                     [](const ScriptCommand& a, const ScriptCommand& b) {
                         // A heap sort does not keep equal items in order, so the line number,
                         // unique to each command, decides between equal times.
                         return a.at != b.at ? a.at < b.at : a.line < b.line;
                     });
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    std::string text, problem;
    switch (engine::AtomicFile::read(path, text, problem, kMaxBytes)) {
        // Messages from parse name the line but not the path, unlike the others here.
        case engine::AtomicFile::Read::Whole: return parse(text, error);
        case engine::AtomicFile::Read::Missing:
            error = "cannot read the script " + path + ": there is no such file";
            break;
        case engine::AtomicFile::Read::NotARegularFile: {
            // With an error code the folder test does not throw; if it fails, the path is reported
            // as not regular.
            std::error_code ignored;
            bool folder = std::filesystem::is_directory(path, ignored);
            error = "the script " + path +
                    (folder ? " is a folder, not a file" : " is not a regular file (a device, a FIFO...)");
            break;
        }
        case engine::AtomicFile::Read::Unreadable: error = "cannot read the script " + path + ": " + problem; break;
    }
    return std::nullopt;
}

}  // namespace platform
