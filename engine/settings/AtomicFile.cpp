// POSIX file replacement: write a fresh temporary file, fsync, rename, fsync the folder; and a
// bounded read that never waits on what is not a regular file.
#include "engine/settings/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

std::string reason() { return std::strerror(errno); }

// A path in a buffer of its own, so that a write in the middle of play allocates nothing.
struct PathBuffer {
    char text[PATH_MAX];
    bool fits(std::string_view a, std::string_view b = {}) const { return a.size() + b.size() < sizeof text; }
    const char* set(std::string_view a, std::string_view b = {}) {
        // An empty view may hold no pointer at all, which memcpy must never be given.
        if (!a.empty()) std::memcpy(text, a.data(), a.size());
        if (!b.empty()) std::memcpy(text + a.size(), b.data(), b.size());
        text[a.size() + b.size()] = '\0';
        return text;
    }
};

std::string_view folderOf(std::string_view path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// mkdir -p: every missing folder along the path (which ends in a NUL of its own).
bool makeFolders(char* folder, std::string& error) {
    for (char* at = std::strchr(folder + 1, '/');; at = std::strchr(at + 1, '/')) {
        if (at) *at = '\0';
        bool made = ::mkdir(folder, 0755) == 0 || errno == EEXIST;
        if (!made) error = "cannot make the folder " + std::string(folder) + ": " + reason();
        if (at) *at = '/';
        if (!made) return false;
        if (!at) return true;
    }
}

// "64 MiB" for a whole number of mebibytes, else the bytes.
std::string sizeText(std::size_t bytes) {
    constexpr std::size_t kMebibyte = std::size_t{1024} * 1024;
    if (bytes >= kMebibyte && bytes % kMebibyte == 0) return std::to_string(bytes / kMebibyte) + " MiB";
    return std::to_string(bytes) + " bytes";
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

bool AtomicFile::replace(const std::string& path, std::string_view contents, std::string& error) {
    std::string_view folderName = folderOf(path);
    thread_local PathBuffer folderBuffer, tempBuffer;
    if (!tempBuffer.fits(path, ".tmp")) {
        error = "the path " + path + " is too long";
        return false;
    }
    char* folder = const_cast<char*>(folderBuffer.set(folderName));
    if (!makeFolders(folder, error)) return false;
    const char* temp = tempBuffer.set(path, ".tmp");
    // Whatever stands at the temporary name is gone first: a temporary file an earlier run left,
    // or a link planted there, which goes itself and leaves the file it names untouched. The new
    // one is then made afresh, never opened through a link nor written over if it reappeared.
    ::unlink(temp);
    int fd = ::open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + std::string(temp) + ": " + reason();
        return false;
    }
    bool written = writeAll(fd, contents) && ::fsync(fd) == 0;
    if (!written) error = "cannot write " + std::string(temp) + ": " + reason();
    if (::close(fd) != 0 && written) {
        written = false;
        error = "cannot write " + std::string(temp) + ": " + reason();
    }
    if (written && ::rename(temp, path.c_str()) != 0) {
        written = false;
        error = "cannot rename " + std::string(temp) + " to " + path + ": " + reason();
    }
    if (!written) {
        ::unlink(temp);
        return false;
    }
    // The new contents are in place; flushing the folder makes the rename itself durable. Some
    // file systems cannot flush a folder, and nothing better can be done there, so a failure
    // here is not an error of the write.
    int folderFd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

AtomicFile::Read AtomicFile::read(const std::string& path, std::string& contents, std::string& error,
                                  std::size_t maxBytes) {
    contents.clear();
    // Opening without blocking and looking before reading: a FIFO in the file's place would
    // otherwise hold the open (and the game's start) until some writer came along.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A file where a folder of the path should be leaves no place for the file either.
        if (errno == ENOENT || errno == ENOTDIR) return Read::Missing;
        error = "cannot open it: " + reason();
        return Read::Unreadable;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = "it is not a regular file";
        return Read::NotARegularFile;
    }
    auto tooLarge = [&] {
        ::close(fd);
        contents.clear();
        error = "it is larger than " + sizeText(maxBytes) + ", the most it may be";
        return Read::Unreadable;
    };
    // The size said is checked first; files whose size says nothing (those of /proc read as 0)
    // are stopped once they have given more than the limit.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge();
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read it: " + reason();
            ::close(fd);
            return Read::Unreadable;
        }
        if (n == 0) break;
        contents.append(buffer, static_cast<std::size_t>(n));
        if (contents.size() > maxBytes) return tooLarge();
    }
    ::close(fd);
    return Read::Whole;
}

}  // namespace engine
