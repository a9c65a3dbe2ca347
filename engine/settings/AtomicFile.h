// Replacing a small file's contents all at once and durably: whoever reads it afterwards, even
// after the process was killed or the power failed mid-write, finds the old contents or the
// new, never a mix. Not for large or appended files.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    // Writes `contents` to a temporary file beside `path` (made afresh: whatever stood at its
    // name, a link included, is removed, never followed), flushes it to disk, renames it over
    // `path` and flushes the folder so the rename survives too. Missing folders are made.
    // False with `error` when any step fails; `path` then still holds its old contents.
    static bool replace(const std::string& path, std::string_view contents, std::string& error);
    enum class Read {
        Whole,            // `contents` holds the whole file
        Missing,          // there is no such file (nor the folder it would be in)
        NotARegularFile,  // a folder, a FIFO, a device...: never opened for reading, so never waited on
        Unreadable,       // it is there but cannot be opened or read, or is over `maxBytes` (`error` says why)
    };
    static Read read(const std::string& path, std::string& contents, std::string& error,
                     std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
};

}  // namespace engine
