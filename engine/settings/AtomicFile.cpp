// POSIX file replacement: write, fsync, rename, fsync the folder.
#include "engine/settings/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string reason() { return std::strerror(errno); }

std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// mkdir -p: every missing folder along the path.
bool makeFolders(const std::string& folder, std::string& error) {
    for (std::size_t at = folder.find('/', 1);; at = folder.find('/', at + 1)) {
        std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            error = "cannot make the folder " + part + ": " + reason();
            return false;
        }
        if (at == std::string::npos) return true;
    }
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
    std::string folder = folderOf(path);
    if (!makeFolders(folder, error)) return false;
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + temp + ": " + reason();
        return false;
    }
    bool written = writeAll(fd, contents) && ::fsync(fd) == 0;
    if (!written) error = "cannot write " + temp + ": " + reason();
    if (::close(fd) != 0 && written) {
        written = false;
        error = "cannot write " + temp + ": " + reason();
    }
    if (written && ::rename(temp.c_str(), path.c_str()) != 0) {
        written = false;
        error = "cannot rename " + temp + " to " + path + ": " + reason();
    }
    if (!written) {
        ::unlink(temp.c_str());
        return false;
    }
    // The new contents are in place; flushing the folder makes the rename itself durable. Some
    // file systems cannot flush a folder, and nothing better can be done there, so a failure
    // here is not an error of the write.
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

AtomicFile::Read AtomicFile::read(const std::string& path, std::string& contents, std::string& error) {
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
    }
    ::close(fd);
    return Read::Whole;
}

}  // namespace engine
