// The settings file is one JSON object of whole numbers: {"FTUE1": 1, "Level": 4}. A value that
// is not one is left out alone; a file that is not such an object is set aside whole.
#include "engine/settings/Settings.h"

#include <sys/stat.h>
#include <algorithm>
#include <cassert>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/scene/JsonText.h"
#include "engine/settings/AtomicFile.h"
#include "engine/settings/UserDataWrites.h"

namespace engine {

Settings* Settings::current_ = nullptr;

namespace {
constexpr std::size_t kRoomForKeys = 64;
constexpr std::size_t kRoomForText = 4096;
}  // namespace

Settings::Settings(const std::string& folder) : path_((folder.empty() ? std::string(".") : folder) + "/" + kFileName) {
    // Both buffers get their room before play starts, so a later set() or save() seldom has to
    // grow them.
    values_.reserve(kRoomForKeys);
    fileText_.reserve(kRoomForText);
    load();
}

// Clears the installed pointer only if it is this object, so that current() never hands out a
// destroyed one and another installed instance is left alone.
Settings::~Settings() {
    if (current_ == this) current_ = nullptr;
}

// Every early return leaves values_ empty, so get() then answers with the caller's fallback for
// each key.
void Settings::load() {
    std::string text, problem;
    switch (AtomicFile::read(path_, text, problem)) {
        case AtomicFile::Read::Whole: break;
        case AtomicFile::Read::Missing: return;
        case AtomicFile::Read::NotARegularFile: return setAside(problem);
        case AtomicFile::Read::Unreadable:
            // The progress in it may be fine; writing defaults over it would lose it for good.
            saving_ = false;
            Log::warning("settings: " + path_ + " cannot be read (" + problem +
                         "); it is left as it is, the settings start from defaults and nothing is saved until the "
                         "next start");
            return;
    }
    JsonValue document;
    if (!JsonText::parse(text, document, problem)) return setAside(problem);
    if (!document.isObject()) return setAside("it is not a JSON object");
    bool leftOut = false;
    for (const JsonValue::Member& member : document.members()) {
        int value = 0;
        if (JsonText::wholeNumber(member.value, value)) {
            values_.emplace_back(member.key, value);  // the document's keys come in order
            continue;
        }
        leftOut = true;
        Log::warning("settings: the value of \"" + member.key + "\" in " + path_ + " is not a whole number (" +
                     JsonText::brief(member.value) + "); it is left out and every other value is kept");
    }
    // The raw text is handed on, since values_ no longer holds what was left out.
    if (leftOut) keepCopyAndRewrite(text);
}

// The copy must succeed before path_ is rewritten, or the left-out values would exist nowhere.
// With {"FTUE1": "x", "Level": 4}, the copy keeps both entries and the rewritten file holds only
// Level.
void Settings::keepCopyAndRewrite(const std::string& text) {
    std::string aside = freeAsideName();
    std::string error;
    if (!AtomicFile::replace(aside, text, error)) {
        // The values read still count; the next save writes them over the damaged text.
        Log::warning("settings: " + path_ + " as it was could not be kept as " + aside + " (" + error + ")");
        return;
    }
    UserDataWrites::written(aside);
    Log::info("settings: " + path_ + " as it was is kept as " + aside);
    if (!save(error)) Log::error("settings: " + path_ + " could not be written without what was left out: " + error);
}

std::string Settings::freeAsideName() const {
    std::string first = path_ + ".corrupt";
    struct stat info {};
    // lstat looks at the name itself, so even a link that points nowhere counts as taken. With
    // .corrupt and .corrupt.2 present, the loop settles on .corrupt.3.
    if (::lstat(first.c_str(), &info) != 0) return first;
    for (int n = 2;; ++n) {
        std::string next = first + "." + std::to_string(n);
        if (::lstat(next.c_str(), &info) != 0) return next;
    }
}

// Called from load() before any member is stored, so the settings are still empty here. The rename
// moves the file's bytes untouched and leaves path_ free for the next save.
void Settings::setAside(const std::string& problem) {
    std::string aside = freeAsideName();
    bool moved = std::rename(path_.c_str(), aside.c_str()) == 0;
    std::string outcome = moved ? "it was kept as " + aside
                                : "it could not be moved aside (" + std::string(std::strerror(errno)) + ")";
    if (moved) UserDataWrites::written(aside);
    Log::warning("settings: " + path_ + " cannot be used (" + problem + "); " + outcome +
                 ", and the settings start from defaults");
}

// The first entry whose key is not less than `key`: where it stands, or where it belongs. With
// FTUE1 and Level stored, "Hints" gives Level's position and "Music" gives end(). The binary
// search relies on values_ staying sorted by key.
Settings::Values::iterator Settings::slot(std::string_view key) {
    return std::lower_bound(values_.begin(), values_.end(), key,
                            [](const auto& entry, std::string_view k) { return std::string_view(entry.first) < k; });
}

Settings::Values::const_iterator Settings::find(std::string_view key) const {
    // The cast only lets the const lookup share slot(), which changes nothing. Since slot() may
    // return a neighbour, the key is compared before the entry counts as found.
    auto it = const_cast<Settings*>(this)->slot(key);
    return it != values_.end() && it->first == key ? it : values_.end();
}

int Settings::get(std::string_view key, int fallback) const {
    auto it = find(key);
    return it == values_.end() ? fallback : it->second;
}

bool Settings::has(std::string_view key) const { return find(key) != values_.end(); }

void Settings::set(std::string_view key, int value) {
    auto it = slot(key);
    // Inserting exactly at the slot keeps the order that the binary search needs. The iterator is
    // not used afterwards, because the insertion may invalidate it.
    if (it == values_.end() || it->first != key) values_.emplace(it, std::string(key), value);
    else
        it->second = value;

    std::string error;
    // Each call saves, even when the value is unchanged. A failed save leaves the new value in
    // memory, and the next successful one writes it along with the rest; with saving_ off, values
    // last only for the run.
    if (saving_ && !save(error)) Log::error("settings: \"" + std::string(key) + "\" was not saved: " + error);
    Trace::emit("settings_write", {{"key", key}, {"value", value}});
}

// Writes the whole set each time, reusing fileText_ so its capacity survives between saves. The
// caller reports a failure, as only it knows what was being saved.
bool Settings::save(std::string& error) {
    // {"FTUE1": 1, "Level": 4} laid out two spaces deep, one key a line.
    fileText_.clear();
    fileText_ += '{';
    for (std::size_t i = 0; i < values_.size(); ++i) {
        // The comma goes before every entry but the first, so none trails the last one, which JSON
        // forbids.
        fileText_ += i ? ",\n  " : "\n  ";
        Trace::appendQuoted(fileText_, values_[i].first);
        // The longest int, -2147483648, takes 11 characters, so to_chars cannot run out of room;
        // the pointer it returns marks the end, as it writes no NUL.
        char number[16];
        fileText_ += ": ";
        fileText_.append(number, std::to_chars(number, number + sizeof number, values_[i].second).ptr);
    }
    // With no values the braces close on one line, as {}.
    fileText_ += values_.empty() ? "}\n" : "\n}\n";
    if (!AtomicFile::replace(path_, fileText_, error)) return false;
    UserDataWrites::written(path_);
    return true;
}

void Settings::install(Settings& settings) { current_ = &settings; }

void Settings::uninstall(Settings& settings) {
    assert(current_ == &settings);
    // Checked again because assert is gone in builds with NDEBUG: there, uninstalling settings
    // that are not the current ones leaves the current ones in place.
    if (current_ == &settings) current_ = nullptr;
}

Settings& Settings::current() {
    assert(current_ && "no settings are installed");
    return *current_;
}

}  // namespace engine
