// The trace written to a file or to standard output, through C's stdio (the browser's
// console is standard output there).
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Trace.h"

namespace engine {

class FileTraceWriter : public TraceWriter {
public:
    // Standard output, left open at the end.
    static std::unique_ptr<FileTraceWriter> standardOutput();
    // `path` made empty for the trace, or nullptr when it cannot be opened for writing.
    static std::unique_ptr<FileTraceWriter> create(const std::string& path);
    ~FileTraceWriter() override;
    FileTraceWriter(const FileTraceWriter&) = delete;
    FileTraceWriter& operator=(const FileTraceWriter&) = delete;

    bool write(std::string_view line) override;

private:
    FileTraceWriter(std::FILE* file, bool owned) : file_(file), owned_(owned) {}

    std::FILE* file_;
    bool owned_;
};

}  // namespace engine
