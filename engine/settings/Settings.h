// Stored settings: whole numbers by key ("Level", tutorial flags), kept across runs in one file
// of the user data folder. Every write reaches the disk before set() returns; a missing file
// means defaults, a value that is not a whole number is left out on its own (the file as it was
// kept aside), a damaged file is set aside and reported once, an unreadable one is left alone
// and nothing is saved over it. Not for large or nested data.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Settings {
public:
    static constexpr const char* kFileName = "settings.json";

    // Reads <folder>/settings.json. A value that is not a whole number (a fraction, a word, null,
    // a list or object, beyond int) is reported with a warning naming its key and left out; the
    // file as it was is copied to settings.json.corrupt for inspection (.corrupt.2 and on when
    // earlier copies are there, none ever written over) and written again without it, every
    // other value kept. A damaged file (not a JSON object, or a folder, FIFO or device in its
    // place) is reported with a warning, renamed to the first free one of those names, and the
    // settings start from defaults. Each copy set aside is told to UserDataWrites. A file that is
    // there but cannot be read is reported and kept where it is; the settings start from
    // defaults and are never written during this run, so the progress in it is not lost.
    explicit Settings(const std::string& folder);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    int get(std::string_view key, int fallback) const;
    bool has(std::string_view key) const;
    // Keeps the value and writes the whole file durably and atomically; traces
    // "settings_write". A failed write is logged as an error and the value lives on in memory,
    // as every value does while an unreadable file is kept.
    void set(std::string_view key, int value);

    const std::string& filePath() const { return path_; }
    // Every stored value by key, in key order.
    using Values = std::vector<std::pair<std::string, int>>;
    const Values& values() const { return values_; }

    // The settings the game reads and writes (not owned); the platform installs them at start.
    static void install(Settings& settings);
    static void uninstall(Settings& settings);
    static Settings& current();

private:
    void load();
    // Writes every value; false with `error` when the file could not be written.
    bool save(std::string& error);
    // Copies the file's `text` aside, then writes the file again with the values read.
    void keepCopyAndRewrite(const std::string& text);
    // Reports the file's problem and moves it out of the way.
    void setAside(const std::string& problem);
    // The first of settings.json.corrupt, .corrupt.2, .corrupt.3... that is not taken.
    std::string freeAsideName() const;
    // Where `key` is or would go in the sorted values.
    Values::iterator slot(std::string_view key);
    Values::const_iterator find(std::string_view key) const;

    static Settings* current_;
    std::string path_;
    bool saving_ = true;
    // Room for every key the game keeps is made at start, and the file is written from a
    // buffer of its own, so saving in the middle of play allocates nothing.
    Values values_;
    std::string fileText_;
};

}  // namespace engine
