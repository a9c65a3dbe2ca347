// A fresh, empty folder of its own under the system's temporary folder, removed with everything
// in it when this goes. For runs that must not read or change the player's files.
#pragma once

#include <optional>
#include <string>
#include <utility>

class ScratchFolder {
public:
    // Nothing, with `error` set, when no folder can be made.
    static std::optional<ScratchFolder> make(std::string& error);
    ScratchFolder(ScratchFolder&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ScratchFolder& operator=(ScratchFolder&& other) noexcept {
        std::swap(path_, other.path_);  // the folder held before goes with `other`
        return *this;
    }
    ~ScratchFolder();

    const std::string& path() const { return path_; }

private:
    explicit ScratchFolder(std::string path) : path_(std::move(path)) {}
    std::string path_;
};
