// The inotify queue of a folder tree. A file is reported once it is whole: when its writer
// closes it, or when it is moved into place (as most editors save), not at each write.
#include "platform/FolderWatch.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

constexpr std::uint32_t kEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_CREATE | IN_ATTRIB;

bool isFolder(const std::string& path) {
    DIR* dir = opendir(path.c_str());
    if (!dir) return false;
    closedir(dir);
    return true;
}

}  // namespace

std::unique_ptr<FolderWatch> FolderWatch::open(const std::string& folder, std::string& error) {
    if (!isFolder(folder)) {
        error = folder + " is not a folder that can be read";
        return nullptr;
    }
    int queue = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (queue < 0) {
        error = std::string("cannot watch files for changes: ") + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<FolderWatch> watch(new FolderWatch(queue, folder));
    watch->watchTree("");
    if (watch->watched_.empty()) {
        error = "cannot watch " + folder + " for changes: " + std::strerror(errno);
        return nullptr;
    }
    return watch;
}

FolderWatch::~FolderWatch() { close(queue_); }

void FolderWatch::watchTree(const std::string& relative) {
    std::string path = relative.empty() ? folder_ : folder_ + "/" + relative.substr(0, relative.size() - 1);
    int descriptor = inotify_add_watch(queue_, path.c_str(), kEvents | IN_ONLYDIR);
    if (descriptor < 0) return;
    // A folder moved back in gets the descriptor it had; its place is simply taken again.
    bool known = false;
    for (Watched& w : watched_)
        if (w.descriptor == descriptor) {
            w.relative = relative;
            known = true;
        }
    if (!known) watched_.push_back({descriptor, relative});
    DIR* dir = opendir(path.c_str());
    if (!dir) return;
    std::vector<std::string> below;
    while (const dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        std::string name = relative + entry->d_name;
        if (entry->d_type == DT_DIR || (entry->d_type == DT_UNKNOWN && isFolder(folder_ + "/" + name)))
            below.push_back(name + "/");
    }
    closedir(dir);
    for (const std::string& folder : below) watchTree(folder);
}

const FolderWatch::Watched* FolderWatch::watchedBy(int descriptor) const {
    for (const Watched& w : watched_)
        if (w.descriptor == descriptor) return &w;
    return nullptr;
}

bool FolderWatch::poll(std::vector<std::string>& changed) {
    bool any = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        ssize_t got = read(queue_, buffer, sizeof buffer);
        if (got <= 0) break;  // EAGAIN: nothing more queued
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                // Too much at once to tell apart: say the folder itself changed.
                changed.emplace_back();
                any = true;
                continue;
            }
            if (event->mask & IN_IGNORED) {
                for (auto it = watched_.begin(); it != watched_.end(); ++it)
                    if (it->descriptor == event->wd) {
                        watched_.erase(it);
                        break;
                    }
                continue;
            }
            const Watched* where = watchedBy(event->wd);
            if (!where || event->len == 0) continue;
            std::string path = where->relative + event->name;
            bool folder = event->mask & IN_ISDIR;
            // A new file is reported when its writer closes it, not while it is still empty.
            if (!folder && (event->mask & IN_CREATE)) continue;
            if (folder) path += '/';
            if (folder && (event->mask & (IN_CREATE | IN_MOVED_TO))) watchTree(path);
            changed.push_back(std::move(path));
            any = true;
        }
    }
    return any;
}

}  // namespace platform
