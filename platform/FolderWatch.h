// Word of the files changed under a folder (written, created, moved in or out, removed, touched),
// for a live reload of the game's assets: Linux's inotify on the folder and every folder below
// it. Asking when nothing changed is one read of the kernel's queue and allocates nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

class FolderWatch {
public:
    // Watches `folder` and the folders below it (and those made later); nullptr with `error`
    // when it is not a folder or the system cannot watch it.
    static std::unique_ptr<FolderWatch> open(const std::string& folder, std::string& error);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Appends the path, relative to the folder ("scenes/Boarding.json"), of each file changed
    // since the last call, once per change; a folder made, moved or removed ends in '/' (what
    // it holds is not listed), and "" stands for changes too many to tell apart. False when
    // nothing changed.
    bool poll(std::vector<std::string>& changed);

private:
    struct Watched {
        int descriptor;
        std::string relative;  // "" for the folder itself, else "scenes/" and the like
    };

    FolderWatch(int queue, std::string folder) : queue_(queue), folder_(std::move(folder)) {}
    // Adds a watch on the folder at `relative` and on every folder below it.
    void watchTree(const std::string& relative);
    const Watched* watchedBy(int descriptor) const;

    int queue_;
    std::string folder_;
    std::vector<Watched> watched_;
};

}  // namespace platform
