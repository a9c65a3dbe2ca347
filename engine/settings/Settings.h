// Stored settings: whole numbers by key ("Level", tutorial flags), kept across runs in one file
// of the user data folder. Every write reaches the disk before set() returns; a missing file
// means defaults, a damaged one is set aside and reported once, an unreadable one is left alone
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

    // Reads <folder>/settings.json. A damaged file (or a folder, FIFO or device in its place) is
    // reported with a warning, renamed to settings.json.corrupt for inspection (.corrupt.2 and
    // on when earlier copies are there), and the settings start from defaults. A file that is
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
    // Writes every value; a failure is logged naming the key that changed.
    void save(std::string_view changedKey);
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
